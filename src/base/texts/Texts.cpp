/*
 * Reads one language's column of WordTrans into a number-to-text hash at the first look-up; every
 * later look-up uses only that hash.
 */
#include "base/texts/Texts.h"

#include "store/NutrientColumns.h"

namespace vantelo {

Texts::Texts(store::Connection &textDatabase, QString languageCode)
    : m_database(textDatabase), m_languageCode(std::move(languageCode))
{
}

QString Texts::TextByNumber(int number) const
{
    if (!m_loaded)
        load();
    const auto found = m_texts.constFind(number);
    return found != m_texts.constEnd() ? *found : kMissing.toString();
}

void Texts::load() const
{
    auto query = m_database.prepare(
        QStringLiteral("SELECT Number, %1 FROM WordTrans").arg(store::quotedLanguageColumn(m_languageCode)));
    QHash<int, QString> texts;
    // A number that appears on several rows keeps the text of the last row read.
    while (query.next())
        texts.insert(int(query.integer(0)), query.text(1));
    m_texts = std::move(texts);
    m_loaded = true;
}

} // namespace vantelo
