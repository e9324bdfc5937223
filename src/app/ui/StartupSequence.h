#pragma once

#include <functional>
#include <vector>

namespace vantelo {

class AppContext;
class MainWindow;
class SplashWindow;

// The fixed sequence that brings every part of the program into its first
// state while the splash shows progress. Each step is one row of the table in
// the .cpp; a step whose part is not built yet does nothing.
class StartupSequence {
public:
    struct Step {
        int number;
        const char *what;
        std::function<void()> action; // empty: nothing to do yet
    };

    StartupSequence(AppContext &context, MainWindow &window, SplashWindow &splash);

    const std::vector<Step> &steps() const { return m_steps; }
    void run();

private:
    std::function<void()> progress(std::initializer_list<int> values);

    AppContext &m_context;
    MainWindow &m_window;
    SplashWindow &m_splash;
    std::vector<Step> m_steps;
};

} // namespace vantelo
