#include "CategoryLists.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <numeric>

namespace dbbuild {

namespace {

// A list of one or two names is not worth a line of its own in the category box.
constexpr size_t kMinListSize = 3;

class Splitter {
public:
    explicit Splitter(const QStringList &names) : m_lists(names.size())
    {
        for (const QString &name : names) {
            QStringList parts = name.split(u',', Qt::SkipEmptyParts);
            for (QString &part : parts)
                part = part.trimmed();
            m_parts.push_back(parts);
        }
    }

    QStringList result() { return m_lists; }

    void name(const std::vector<int> &members, const QString &list)
    {
        for (int member : members)
            m_lists[member] = list;
    }

    // Gives every name of `members` its list by the first `depth` parts of
    // the name, going deeper where a list is too long.
    void split(const std::vector<int> &members, int depth, const QString &parent)
    {
        std::map<QString, std::vector<int>> byPrefix; // sorted, so pools are alphabetical
        for (int member : members)
            byPrefix[prefix(member, depth)].push_back(member);

        std::vector<std::pair<QString, std::vector<int>>> small;
        for (const auto &[key, group] : byPrefix) {
            const bool deeper = std::any_of(
                group.begin(), group.end(), [&](int member) { return m_parts[size_t(member)].size() > depth; });
            if (group.size() > size_t(kMaxListSize) && deeper)
                split(group, depth + 1, key);
            else if (group.size() >= kMinListSize)
                name(group, key);
            else
                small.emplace_back(key, group);
        }
        pool(small, parent);
    }

private:
    QString prefix(int member, int depth) const
    {
        return m_parts[size_t(member)].mid(0, depth).join(QStringLiteral(", "));
    }

    // The part of a key below its parent: "chuck" of "Beef, chuck".
    static QString below(const QString &key, const QString &parent)
    {
        return parent.isEmpty() || !key.startsWith(parent + QStringLiteral(", ")) ? key : key.mid(parent.size() + 2);
    }

    void pool(const std::vector<std::pair<QString, std::vector<int>>> &small, const QString &parent)
    {
        size_t first = 0;
        while (first < small.size()) {
            size_t last = first;
            size_t count = small[first].second.size();
            while (last + 1 < small.size() && count + small[last + 1].second.size() <= size_t(kMaxListSize))
                count += small[++last].second.size();
            const QString from = below(small[first].first, parent);
            const QString to = below(small[last].first, parent);
            QString label = first == last ? from : from + QStringLiteral(" – ") + to;
            if (!parent.isEmpty())
                label = parent + QStringLiteral(", ") + label;
            for (size_t i = first; i <= last; ++i)
                name(small[i].second, label);
            first = last + 1;
        }
    }

    std::vector<QStringList> m_parts;
    QStringList m_lists;
};

} // namespace

QStringList secondLevelLists(const QString &groupName, const QStringList &names)
{
    Splitter splitter(names);
    std::vector<int> all(size_t(names.size()));
    std::iota(all.begin(), all.end(), 0);
    if (names.size() <= kMaxListSize)
        splitter.name(all, groupName);
    else
        splitter.split(all, 1, QString());
    return splitter.result();
}

} // namespace dbbuild
