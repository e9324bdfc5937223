#include "store/Databases.h"

#include "store/Schema.h"

using namespace Qt::Literals::StringLiterals;

namespace vantelo::store {

Databases::Databases(AppFolder folder) : m_folder(std::move(folder))
{
    setBusyTimeout(kBusyTimeoutMs);
}

void Databases::setBusyTimeout(int milliseconds)
{
    for (Connection *connection : {&m_product, &m_personal, &m_texts, &m_downloaded})
        connection->setBusyTimeout(milliseconds);
}

void Databases::OpenDatabases(const QString &languageCode)
{
    if (languageCode == u"RUS")
        m_productPath = m_folder.path(kRussianProductFile);
    if (languageCode == u"ENG")
        m_productPath = m_folder.path(kEnglishProductFile);
    if (m_productPath.isEmpty())
        throw DatabaseError(u"There is no product database for the interface language \"%1\"."_s.arg(languageCode));

    if (!m_product.isOpen())
        m_product.open(m_productPath, Connection::Access::ReadOnly, productTables());
    if (!m_personal.isOpen())
        m_personal.open(m_folder.path(kPersonalFile), Connection::Access::ReadWrite, personalTables());
    if (!m_texts.isOpen())
        m_texts.open(m_folder.path(kTextFile), Connection::Access::ReadOnly, languageTables());
}

void Databases::ClosePersonalDatabases()
{
    m_personal.close();
    m_downloaded.close();
}

void Databases::openDownloadedCopy()
{
    m_downloaded.open(m_folder.path(kDownloadedFile), Connection::Access::ReadOnly, personalTables());
}

} // namespace vantelo::store
