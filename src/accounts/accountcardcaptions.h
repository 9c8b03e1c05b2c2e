#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace nor::accounts {

/// What a caption file set gives the account card: captions by control key
/// (a `FIRMALAR` column for a field's label, or a control name such as
/// "Kaydet1", "Aramalar1", "Tab2:0", "Label89", "CheckBox2"), and what else
/// the loader asks of the window.
struct CardCaptions {
    QList<QPair<QString, QString>> captions;
    QStringList problems;            ///< messages for missing Turkish files
    bool foreignFieldsRead = false;  ///< a foreign field file gave a line: hide the opening balance, retitle
    QString title;                   ///< the window title of a foreign set, without the company code
};

/// @brief The account card's caption files under the program folder's
/// "Diller": the Turkish set ("TR/cari.txt", "TR/carimenu.txt") and the
/// English, French and German sets, each line the caption of fixed controls.
class AccountCardCaptions {
public:
    /// The Turkish set; a missing file says so.
    [[nodiscard]] static CardCaptions turkish(const QString& programFolder);
    /// The set of the language `dil` ("English", "Français", "Deutsch"); any
    /// other language or a missing file gives nothing, silently.
    [[nodiscard]] static CardCaptions foreign(const QString& programFolder, const QString& language);
    /// The files the Turkish set reads, relative to the program folder.
    [[nodiscard]] static QStringList turkishFiles();
    /// The files of every foreign set, relative to the program folder.
    [[nodiscard]] static QStringList foreignFiles();
};

}  // namespace nor::accounts
