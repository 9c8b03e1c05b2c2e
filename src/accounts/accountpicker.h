#pragma once

#include "logincontext.h"
#include "pickerdefinition.h"
#include "pickerquery.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

class QWidget;

namespace nor {
class Messages;
}

namespace nor::accounts {

/// The kinds of account card (`KAYITTURU`) beyond those the card offers,
/// which users type on the card and other modules' pickers list first.
namespace accountkind {
inline const QString kFuelStation = QStringLiteral("BENZİNCİ");  ///< fuel stations (transport jobs' fuel)
}  // namespace accountkind

/// What a caller may ask of the account picker. Every field is optional.
struct AccountPickRequest {
    /// The code the user already typed: the first list holds only its cards,
    /// and when there is one the picker takes the newest at once.
    QString carikod;
    QString ozelkod3;            ///< first list limited to one `OZELKOD3` (the staff of one group)
    QString kayitturu;           ///< first list limited to one `KAYITTURU` ("PERSONEL", "ŞOFÖR", "BENZİNCİ", …)
    bool personelHaric = false;  ///< staff cards ("PERSONEL") are never listed
    QString caption;             ///< another window caption ("M Ü Ş T E R İ", …)

    void clear() { *this = {}; }
};

/// The account the user picked.
struct AccountPick {
    qint64 firmaKodu = 0;
    QString carikod;
    QString firmaAdi;
    shell::PickedRow row;  ///< every `FIRMALAR` column of the card, balances included
};

/// "Firma Adı Arama": the current company's account cards, newest first;
/// typed searches in the keyboard's letter case, then folded (the title by
/// the folded-title index); the balance columns only with `OZELYETKI1` of
/// "cari", the user's own cards only under its `KENDIKAYDINIGOR`.
[[nodiscard]] shell::PickerDefinition accountPickerDefinition();
/// Balance columns: shown, searched and sorted only with `OZELYETKI1`.
[[nodiscard]] const QStringList& accountBalanceColumns();
/// Puts a request's limits on a query over the account picker's definition.
void applyAccountRequest(shell::PickerQuery& query, const AccountPickRequest& request);

/// The account picker, the one way every window chooses a current account;
/// none when the user chose nothing.
std::optional<AccountPick> pickAccount(shell::Session& session, Messages& messages, QWidget* parent,
                                       const AccountPickRequest& request = {});
/// The picker shown for a criteria box: the chosen card's `CARIKOD` and `FIRMA_ADI`.
std::optional<std::pair<QString, QString>> pickAccountCodeAndTitle(shell::Session& session, Messages& messages,
                                                                   QWidget* parent);

}  // namespace nor::accounts
