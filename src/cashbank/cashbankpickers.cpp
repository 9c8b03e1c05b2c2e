/*
 * Describes four searchable lists as data and turns the row the user takes into a typed value.
 * Each definition function fills a fresh PickerDefinition with its table, columns, search fields
 * and rights module. The pick functions pass one of them to `pickCard` or `pickRow`, which open
 * the window modally and read the chosen row by field name. `KASA` and `BANKA`, the two books,
 * share their key, order and total through `bookList`; `KASALAR` and `BANKALAR`, the lists of
 * boxes and accounts, set these themselves.
 */
#include "cashbankpickers.h"

#include "pickerwindow.h"

namespace nor::cashbank {
namespace {

// Reads the four common values out of the picked row. The caller names the fields because the two
// card tables differ: a box has its currency in `PARABIRIMI`, a bank account in `HESAPTURU`. The
// whole row goes along in the result, so a caller can read further columns without a second query.
std::optional<MoneyCardPick> pickCard(shell::Session& session, Messages& messages, QWidget* parent,
                                      shell::PickerDefinition definition, const QString& codeField,
                                      const QString& nameField, const QString& currencyField)
{
    // The picker lives on the stack although it has a parent: it is destroyed on return, so a
    // parent window that stays open does not collect closed pickers.
    shell::PickerWindow picker(session, messages, std::move(definition), parent);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return MoneyCardPick{row->integer(QStringLiteral("KAYITNO")), row->text(codeField), row->text(nameField),
                         row->text(currencyField), *row};
}

// The book counterpart of `pickCard`: only the key comes back, because a cash or bank row is
// addressed by its `KAYITNO`.
std::optional<qint64> pickRow(shell::Session& session, Messages& messages, QWidget* parent,
                              shell::PickerDefinition definition)
{
    shell::PickerWindow picker(session, messages, std::move(definition), parent);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

/// What both book pickers share: the newest row first, the total of the
/// amounts; with `ownRecords`, only the user's own rows where the rights say so.
void bookList(shell::PickerDefinition& d, bool ownRecords)
{
    // `KAYITNO` is the key that `pickRow` reads back by this name; neither book lists it among its
    // grid columns.
    d.keyField = QStringLiteral("KAYITNO");
    d.searchColumn = QStringLiteral("Cariunvan");
    // gridFields() is evaluated here, on the definition as it stands, so a caller must fill
    // `columns` before it calls bookList. Columns added afterwards would be missing from the
    // searchable and sortable fields.
    d.moreSearchable = d.gridFields();
    d.moreSortable = d.gridFields();
    d.order = QStringLiteral("KAYITNO desc");
    d.folding = shell::PickerFolding::UpperText;
    // The cash list passes true here and the bank list false; this is the one setting in which the
    // two calls differ.
    d.ownRecords = ownRecords;
    d.totalFields = {QStringLiteral("TUTAR")};
    d.money = {QStringLiteral("PARABIRIMI"), {}, {QStringLiteral("TUTAR")}};
}

}  // namespace

// Used by `pickBox` and also by the box window registered with the module opener, so a change here
// shows in both. Both read `KASAKODU`, `KASAADI` and `PARABIRIMI` from the picked row by name;
// keep these columns when rearranging the grid.
shell::PickerDefinition boxPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Kasa Ara");
    d.table = QStringLiteral("KASALAR");
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = {
        {QStringLiteral("KASAKODU"), QStringLiteral("Kasa Kodu")},
        {QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı")},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi")},
        {QStringLiteral("KASATURU"), QStringLiteral("Kasa Türü")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
    };
    // The name comes first here and is repeated in `searchColumn` with the same spelling; change
    // the two together.
    d.searchColumns = {QStringLiteral("Kasaadi"), QStringLiteral("Kasakodu")};
    d.searchColumn = QStringLiteral("Kasaadi");
    // Has to follow the assignment of `columns`, from which the grid fields are taken.
    d.moreSortable = d.gridFields();
    // Boxes are listed by ascending key, unlike the two books, which start with the highest key.
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::UpperText;
    d.rightsModule = QStringLiteral("kasa");
    d.size = {640, 420};
    return d;
}

// Lists the movements in `KASA`, not the boxes themselves, which are in `KASALAR`. Key, order,
// folding and total come from `bookList`.
shell::PickerDefinition cashRowPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Kasa Kayıt Arama");
    d.table = QStringLiteral("KASA");
    // Two decimals for money: 1234.5 is shown with the decimals 50. `DOVIZKURU` is left without
    // this format on purpose of precision, since a rate of 34.5678 would read as 34.57.
    const QString amount = QStringLiteral("#,##0.00");
    d.columns = {
        {QStringLiteral("CARIKOD"), QStringLiteral("Carı Kod")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Carı Unvan")},
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi")},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), amount},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Acıklama")},
        {QStringLiteral("ISLEMCINSI"), QStringLiteral("İşlem Cinsi")},
        {QStringLiteral("KASAADI"), QStringLiteral("Kasa Adı")},
        {QStringLiteral("EVRAKKAYITNO"), QStringLiteral("E.Kayıt No")},
        {QStringLiteral("EVRAKTURU"), QStringLiteral("Evrak Türü")},
        {QStringLiteral("DOVIZTUTARI"), QStringLiteral("Doviz Tutarı"), amount},
        {QStringLiteral("DOVIZKURU"), QStringLiteral("Doviz Kuru")},
    };
    // `Kayitno` can be searched although the grid has no such column. Grid fields absent from this
    // list, such as `DOVIZKURU`, are added as further searchable fields by `bookList`.
    d.searchColumns = {QStringLiteral("Cariunvan"), QStringLiteral("Kayitno"),     QStringLiteral("Kasaadi"),
                       QStringLiteral("Carikod"),   QStringLiteral("Evrakno"),     QStringLiteral("Islemtarihi"),
                       QStringLiteral("Islemturu"), QStringLiteral("Islemcinsi"),  QStringLiteral("Aciklama"),
                       QStringLiteral("Tutar"),     QStringLiteral("Evrakkayitno")};
    // Comes after `columns` because it derives fields from them; true limits the list to the
    // user's own rows where the rights say so.
    bookList(d, true);
    d.rightsModule = QStringLiteral("kasa");
    return d;
}

// Lists the accounts in `BANKALAR`; their movements are in `BANKA`. The account's currency is held
// in `HESAPTURU`, hence the heading "Para Birimi" over that column, and `pickBankAccount` returns
// it as the currency.
shell::PickerDefinition bankAccountPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Banka Arama");
    d.table = QStringLiteral("BANKALAR");
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = {
        {QStringLiteral("BANKAKODU"), QStringLiteral("Banka Kodu")},
        {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
        {QStringLiteral("SUBEADI"), QStringLiteral("Şube Adı")},
        {QStringLiteral("HESAPNO"), QStringLiteral("Hesap No")},
        {QStringLiteral("HESAPTURU"), QStringLiteral("Para Birimi")},
        {QStringLiteral("BAKIYE"), QStringLiteral("Bakiye"), QStringLiteral("#,##0.00")},
    };
    d.searchColumns = {QStringLiteral("Bankaadi"), QStringLiteral("Bankakodu"), QStringLiteral("Subeadi"),
                       QStringLiteral("Hesapno")};
    d.searchColumn = QStringLiteral("Bankaadi");
    d.moreSortable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::UpperText;
    d.rightsModule = QStringLiteral("banka");
    d.size = {700, 420};
    return d;
}

// Lists the movements in `BANKA`. The search fields reach beyond the grid: `Ozelkod1` and
// `Kullanici` can be searched but are not shown, while `VADETARIHI` is shown and becomes
// searchable only through `bookList`.
shell::PickerDefinition bankRowPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Banka Kayıt Arama");
    d.table = QStringLiteral("BANKA");
    d.columns = {
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Cari Unvan")},
        {QStringLiteral("BANKAKODU"), QStringLiteral("B.Kodu")},
        {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi")},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), QStringLiteral("#,##0.00")},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B")},
        {QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No")},
        {QStringLiteral("ISLEMCINSI"), QStringLiteral("İşlem Cinsi")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Acıklama")},
        {QStringLiteral("EVRAKKAYITNO"), QStringLiteral("E.Kayıt No")},
        {QStringLiteral("EVRAKCINSI"), QStringLiteral("Evrak Cinsi")},
        {QStringLiteral("EVRAKTURU"), QStringLiteral("Evrak Türü")},
    };
    // The user column is named as the table names it.
    d.searchColumns = {QStringLiteral("Cariunvan"),  QStringLiteral("Carikod"),     QStringLiteral("Bankakodu"),
                       QStringLiteral("Bankaadi"),   QStringLiteral("Islemtarihi"), QStringLiteral("Evrakno"),
                       QStringLiteral("Aciklama"),   QStringLiteral("Tutar"),       QStringLiteral("Islemturu"),
                       QStringLiteral("Islemcinsi"), QStringLiteral("Evrakturu"),   QStringLiteral("Ozelkod1"),
                       QStringLiteral("Kullanici"),  QStringLiteral("Parabirimi")};
    // Every user's bank rows are listed.
    bookList(d, false);
    // The rights module differs from that of the cash lists, which use "kasa"; bookList leaves it
    // to each definition.
    d.rightsModule = QStringLiteral("banka");
    return d;
}

std::optional<MoneyCardPick> pickBox(shell::Session& session, Messages& messages, QWidget* parent)
{
    return pickCard(session, messages, parent, boxPickerDefinition(), QStringLiteral("KASAKODU"),
                    QStringLiteral("KASAADI"), QStringLiteral("PARABIRIMI"));
}

// Narrows the pick to what a movement stores and drops the key and the row. BoxChoice is filled by
// position with three strings, so swapping code and name would still compile.
std::optional<BoxChoice> pickBoxChoice(shell::Session& session, Messages& messages, QWidget* parent)
{
    const std::optional<MoneyCardPick> box = pickBox(session, messages, parent);
    if (!box) return std::nullopt;
    return BoxChoice{box->code, box->name, box->currency};
}

std::optional<MoneyCardPick> pickBankAccount(shell::Session& session, Messages& messages, QWidget* parent,
                                             const QString& title)
{
    shell::PickerDefinition definition = bankAccountPickerDefinition();
    // An empty title keeps the caption "Banka Arama". The definition is a local copy, so a
    // replaced title does not carry over to the next call.
    if (!title.isEmpty()) definition.title = title;
    return pickCard(session, messages, parent, std::move(definition), QStringLiteral("BANKAKODU"),
                    QStringLiteral("BANKAADI"), QStringLiteral("HESAPTURU"));
}

std::optional<qint64> pickCashRow(shell::Session& session, Messages& messages, QWidget* parent)
{
    return pickRow(session, messages, parent, cashRowPickerDefinition());
}

std::optional<qint64> pickBankRow(shell::Session& session, Messages& messages, QWidget* parent)
{
    return pickRow(session, messages, parent, bankRowPickerDefinition());
}

}  // namespace nor::cashbank
