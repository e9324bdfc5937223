#include "store/NutrientColumns.h"

#include "store/DatabaseError.h"

using namespace Qt::Literals::StringLiterals;

namespace vantelo::store {

QString nutrientColumn(int parameter)
{
    if (parameter < 0 || parameter >= kColumnParameterCount)
        throw DatabaseError(u"There is no nutrient column for parameter %1."_s.arg(parameter));
    return QString::fromUtf16(kNutrientColumns[size_t(parameter)]);
}

QString quotedNutrientColumn(int parameter)
{
    return u'"' + nutrientColumn(parameter) + u'"';
}

const QStringList &distinctNutrientColumns()
{
    static const QStringList columns = [] {
        QStringList list;
        for (const char16_t *name : kNutrientColumns) {
            const QString column = QString::fromUtf16(name);
            if (!list.contains(column))
                list << column;
        }
        return list;
    }();
    return columns;
}

QString quotedLanguageColumn(const QString &languageCode)
{
    if (!kLanguageCodes.contains(languageCode))
        throw DatabaseError(u"The interface language \"%1\" is not known."_s.arg(languageCode));
    return u'"' + languageCode + u'"';
}

} // namespace vantelo::store
