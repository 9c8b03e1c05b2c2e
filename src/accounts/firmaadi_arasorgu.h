#pragma once

#include "logincontext.h"
#include "rights.h"
#include "sqltext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantHash>

#include <memory>

namespace nor {
class Database;
class Dataset;
class Transaction;
}  // namespace nor

namespace nor::accounts {

/// What a caller may set before the account picker is shown. All empty
/// unless set; the picker clears them when it closes, so each call starts clean.
struct FirmaadiAraInputs {
    QString firmaadi_carikod;        ///< pre-selected code: the picker accepts at once when the company has it
    QString firmaadi_ozelkod3;       ///< first list limited to this `OZELKOD3` (staff of one group)
    QString firmaadi_kayitturu;      ///< first list limited to this `KAYITTURU` ("PERSONEL", "ŞOFÖR", …)
    QString firmaadi_personelharic;  ///< "E": staff cards ("PERSONEL") are never listed

    void clear() { *this = {}; }
};

using shell::LetterCase;

/// One typed search of the picker's search bar.
struct AccountSearch {
    QString text;                                  ///< `edt_ara`
    QString column = QStringLiteral("FIRMA_ADI");  ///< `cbx_aranacak`; must be a searchable column
    bool contains = false;                         ///< `CheckBox2` "İçindeki Kelimeyi Ara"
    bool firstFifty = true;                        ///< `CheckBox3` "İlk 50 Stok Kartını Getir."
    LetterCase firstAttempt = LetterCase::Lower;   ///< from the Caps Lock state
};

/// The footer of the picker's list: how many cards and their cached sums.
struct AccountListTotals {
    qint64 count = 0;
    double borc = 0.0;
    double alacak = 0.0;
    double bakiye = 0.0;
};

/// A `FIRMALAR` column of the picker with its caption.
struct AccountField {
    QString name;     ///< column name, upper case
    QString caption;  ///< grid and detail caption
};

/// @brief The rules of the account picker `Tfrm_firmaadi_ara`: which cards
/// of the current company it lists, for whom, and how a typed search or a
/// column sort narrows them, without any widget.
///
/// Every list selects every `FIRMALAR` column, so callers read any column of
/// the chosen card from t_firmalar(). Search texts and every other value are
/// bound as parameters; column names come only from the fixed lists below.
/// Lists are fetched in batches as the grid scrolls: a begins-with search
/// (`STARTING WITH`, which the `FIRMALAR` indexes serve) shows its first
/// rows without reading the whole result.
class FirmaadiAraSorgu {
public:
    FirmaadiAraSorgu(Database& db, Transaction& tr, shell::LoginContext ctx);
    ~FirmaadiAraSorgu();
    FirmaadiAraSorgu(const FirmaadiAraSorgu&) = delete;
    FirmaadiAraSorgu& operator=(const FirmaadiAraSorgu&) = delete;

    FirmaadiAraInputs inputs;

    /// The list; after the picker closes, positioned on the chosen card.
    [[nodiscard]] Dataset& t_firmalar() { return *m_list; }
    [[nodiscard]] const Dataset& t_firmalar() const { return *m_list; }

    /// Reads the user's `OZELYETKI1` and `KENDIKAYDINIGOR` of module "cari"
    /// in the current company; no rights row reads both as empty.
    void loadRights();
    /// Rights as loaded (or set by a caller that already holds them).
    void setRights(const shell::Rights& rights);
    /// `BORC`, `ALACAK`, `BAKIYE`, `DURUM` and `ODENMEMISEVRAKTUTARI` are
    /// shown only with `OZELYETKI1` "E".
    [[nodiscard]] bool balancesVisible() const { return m_balancesVisible; }
    /// `KENDIKAYDINIGOR` as read at the last show: "E" limits every list to
    /// the user's own cards (`KULLANICI`).
    [[nodiscard]] const QString& firmaadi_kendikaydinigor() const { return m_kendikaydinigor; }

    /// The first list: the company's cards, newest first, narrowed by the
    /// inputs. True when a pre-selected code found cards: the picker then
    /// accepts its first row (the newest card of that code) at once.
    bool openFirstList();

    /// A typed search: up to three statements, each tried only when the one
    /// before found nothing — the column as stored against the text in the
    /// first attempt's case, then both upper-cased, then both upper-cased
    /// with the text anywhere in the value. The caller's code, group and kind
    /// inputs no longer apply; the staff and own-records limits do. Returns
    /// the number of statements run: 0 when nothing was queried (empty text
    /// or a column outside the searchable list), which leaves the list as it
    /// was. Texts are compared in their first 100 characters.
    int search(const AccountSearch& search);

    /// Reopens the list sorted by a column (a grid header click), without a
    /// row limit and without the code, group and kind inputs. False (list
    /// unchanged) for a column outside the sortable list.
    bool sortBy(const QString& column);

    /// Count and cached sums of the cards the current list holds, by one
    /// aggregate statement over the same conditions (no rows are fetched).
    [[nodiscard]] AccountListTotals totals();

    /// `FIRMA_KODU` of the current card as text, "-1" when there is none.
    [[nodiscard]] QString key() const;
    /// The current card's value in `column` equals the typed text, compared
    /// in the form texts are stored in.
    [[nodiscard]] bool currentMatches(const QString& column, const QString& text) const;

    /// Columns offered in `cbx_aranacak`; without the balance right the
    /// balance columns are left out.
    [[nodiscard]] QStringList searchColumns() const;
    /// The upper-case name of a column that may be searched, empty otherwise.
    [[nodiscard]] QString searchableColumn(const QString& column) const;
    /// The upper-case name of a column the list may be sorted by, empty otherwise.
    [[nodiscard]] QString sortableColumn(const QString& column) const;

    /// Every `FIRMALAR` column the picker knows, with its field label.
    [[nodiscard]] static const QList<AccountField>& fields();
    /// Grid caption of a column: its label, shorter for "Ödeme" and
    /// "Ödenmemiş" ("" for an unknown column).
    [[nodiscard]] static QString caption(const QString& column);
    /// Columns of the grid, in order; `FIRMA_KODU` is kept but hidden.
    [[nodiscard]] static const QStringList& gridColumns();
    /// Columns hidden without `OZELYETKI1`.
    [[nodiscard]] static const QStringList& balanceColumns();
    /// The default search column list.
    [[nodiscard]] static const QStringList& defaultSearchColumns();
    /// Amount columns shown with "#,###.00".
    [[nodiscard]] static const QStringList& amountColumns();

private:
    struct Statement;
    void run(const Statement& statement);
    [[nodiscard]] QString ownerCondition(QVariantHash& params) const;
    [[nodiscard]] QString staffCondition(QVariantHash& params) const;

    Database& m_db;
    Transaction& m_tr;
    shell::LoginContext m_ctx;
    std::unique_ptr<Dataset> m_list;
    bool m_balancesVisible = false;
    QString m_kendikaydinigor;
    // What the current list was opened with, for its footer.
    QString m_where;
    QVariantHash m_params;
    QString m_order;
    bool m_limited = false;
};

}  // namespace nor::accounts
