#pragma once

#include "base/AppContext.h"

#include <exception>
#include <functional>
#include <tuple>
#include <utility>

class QWidget;

namespace vantelo {

namespace detail {

// Calls the handler with the first N of the signal's arguments, the most it
// takes, as a slot connected directly would be called.
template<std::size_t N, typename Handler, typename Arguments>
void invokeWithLeading(const Handler &handler, Arguments &arguments)
{
    constexpr bool takesN = []<std::size_t... I>(std::index_sequence<I...>)
    {
        return std::is_invocable_v<const Handler &, std::tuple_element_t<I, Arguments>...>;
    }
    (std::make_index_sequence<N> {});
    if constexpr (takesN || N == 0) {
        [&]<std::size_t... I>(std::index_sequence<I...>)
        {
            std::invoke(handler, std::get<I>(arguments)...);
        }
        (std::make_index_sequence<N> {});
    } else {
        invokeWithLeading<N - 1>(handler, arguments);
    }
}

} // namespace detail

// Wraps the handler of a user action for connect(): an error it raises (a
// locked or damaged database, an unreadable file) stops the handler and is
// shown in a message box over the window the action came from; the program
// goes on. No exception leaves a slot, since Qt's event code cannot carry one.
template<typename Handler> auto guarded(const AppContext &context, QWidget *window, Handler handler)
{
    return [&context, window, handler = std::move(handler)](auto &&...arguments) {
        try {
            auto forwarded = std::forward_as_tuple(arguments...);
            detail::invokeWithLeading<sizeof...(arguments)>(handler, forwarded);
        } catch (const std::exception &error) {
            context.showError(window, QString::fromUtf8(error.what()));
        } catch (...) {
            context.showError(window, QStringLiteral("An unexpected error stopped the action."));
        }
    };
}

} // namespace vantelo
