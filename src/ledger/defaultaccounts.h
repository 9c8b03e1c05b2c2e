#pragma once

#include <QList>
#include <QString>

namespace nor::ledger {

/// One line of a default-account file: the account's code and name and, on
/// lines 7 to 13 of "GMFATURA.txt", its three-character key.
struct DefaultAccount {
    QString code;
    QString name;
    QString key;
};

/// @brief The default-account files of the general ledger, in the folder
/// "GM" of the program folder: one account a line, the code in characters 25
/// to 44 and the name in 46 to 105 (1-based), each trimmed of blanks and
/// control characters at both ends; a line shorter than a field's start gives
/// an empty field. Read-only to the program, in the Turkish Windows code page.
class DefaultAccounts {
public:
    static const QString kCash;     ///< "GMKASA.txt": lines 1 to 3
    static const QString kCheque;   ///< "GMCEK.txt": lines 1 and 2
    static const QString kNote;     ///< "GMSENET.txt": lines 1 and 2
    static const QString kInvoice;  ///< "GMFATURA.txt": lines 1 to 13, keys on 7 to 13

    /// The lines a window uses of its file.
    [[nodiscard]] static int linesUsed(const QString& file);
    /// The file's path under the program folder.
    [[nodiscard]] static QString path(const QString& programFolder, const QString& file);
    /// The used lines of the file, by line number from index 0; empty when the
    /// file is missing, and an empty account for a line the file lacks.
    [[nodiscard]] static QList<DefaultAccount> read(const QString& programFolder, const QString& file);
    /// What a window's reading of its file came to: the used lines, or why
    /// the file could not be read (then no line).
    struct Loaded {
        QList<DefaultAccount> accounts;
        QString problem;  ///< empty when the file was read
    };
    /// The used lines as read() gives them, and a message for a file that is
    /// missing or cannot be read, naming the file.
    [[nodiscard]] static Loaded load(const QString& programFolder, const QString& file);
    /// One line; `withKey` reads the key of characters 11 to 13.
    [[nodiscard]] static DefaultAccount parseLine(const QString& line, bool withKey);
};

}  // namespace nor::ledger
