#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;
class QSaveFile;

namespace vantelo {

// The text files the program writes for the user (settings, favourites,
// menus, history, recipe files) are 8-bit text in the code page of the
// interface language, Windows-1251 for "RUS" and Windows-1252 for "ENG", so
// that files from other installations read back. A text the code page
// cannot hold is written as UTF-8 instead, and any file that is valid UTF-8
// is read as UTF-8, so nothing typed is ever lost.
QByteArray encodeText(const QString &text, const QString &languageCode);
QString decodeText(const QByteArray &bytes, const QString &languageCode);

struct TextFileResult {
    bool ok = true;
    QString error; // for the user: names the file and the cause
};

// Writes all the bytes to a device open for writing; false when it took
// fewer, with the device's errorString() saying why. A file on a full disk
// takes what fits without an error and refuses only the next write, so
// this writes on until the device refuses.
bool writeAll(QIODevice &device, const QByteArray &bytes);
// Opens a save file, writes the bytes as its whole content and commits it;
// false with the file's errorString() saying why, and the target as it
// was. Unbuffered, so that a disk that takes only part of the bytes is
// noticed: from a full buffer QSaveFile would commit a cut-off file.
bool saveWhole(QSaveFile &file, const QByteArray &bytes);

// Replaces a file with the text as a whole: it is written beside the target
// and renamed over it once complete, so a crash or a full disk leaves the
// old file, never a half-written one.
TextFileResult writeTextFile(const QString &path, const QString &text, const QString &languageCode);
// The same for bytes.
TextFileResult writeFileAtomically(const QString &path, const QByteArray &bytes);
// Copies a file over another the same way: the target is replaced only once
// the copy is complete.
TextFileResult copyFileAtomically(const QString &from, const QString &to);

// Reads and decodes a text file; empty when it cannot be read (see `ok`).
QString readTextFile(const QString &path, const QString &languageCode, bool *ok = nullptr);

} // namespace vantelo
