#pragma once

#include "common/AppFolder.h"

#include <QStringList>

#include <vector>

namespace vantelo {

class Texts;

// A planned portion of a menu: the time of day, the product and the mass as
// the grid shows them.
struct MenuItem {
    QString time;
    QString product;
    QString mass;
};

// The menu file: the marker line "VanteloMenu", then three lines per item
// (time, product, mass), CR LF after every line.
QString menuFileText(const std::vector<MenuItem> &items);
// Reads the items back: the first line is skipped whatever it holds; lines
// missing at the end read as empty; LF alone ends a line too, and the last
// line end starts no item.
std::vector<MenuItem> parseMenuFile(const QString &text);

// The menus of the folder "menu", each in a file named by the menu and
// ".csv". A menu name must be a safe file name (common/SafeName); a refused
// name touches no file. Errors are texts for the user; empty on success.
class MenuStore {
public:
    MenuStore(AppFolder folder, QString languageCode, const Texts &texts)
        : m_folder(std::move(folder)), m_languageCode(std::move(languageCode)), m_texts(texts)
    {
    }

    QStringList names() const;
    QString load(const QString &name, std::vector<MenuItem> &items) const;
    QString save(const QString &name, const std::vector<MenuItem> &items) const;
    QString remove(const QString &name) const;

private:
    // The file's path, or the refusal of an unusable name.
    QString path(const QString &name, QString *error) const;

    AppFolder m_folder;
    QString m_languageCode;
    const Texts &m_texts;
};

// Splits a text file into its lines: CR LF or LF alone ends a line, and a
// line end at the very end starts no further line.
QStringList textLines(const QString &text);

} // namespace vantelo
