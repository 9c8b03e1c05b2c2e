#include "cashbankpickers.h"

#include "pickerwindow.h"

namespace nor::cashbank {
namespace {

std::optional<MoneyCardPick> pickCard(shell::Session& session, Messages& messages, QWidget* parent,
                                      shell::PickerDefinition definition, const QString& codeField,
                                      const QString& nameField, const QString& currencyField)
{
    shell::PickerWindow picker(session, messages, std::move(definition), parent);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return MoneyCardPick{row->integer(QStringLiteral("KAYITNO")), row->text(codeField), row->text(nameField),
                         row->text(currencyField), *row};
}

std::optional<qint64> pickRow(shell::Session& session, Messages& messages, QWidget* parent,
                              shell::PickerDefinition definition)
{
    shell::PickerWindow picker(session, messages, std::move(definition), parent);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

/// The columns both book pickers show and search.
void bookColumns(shell::PickerDefinition& d, const QString& holderCode, const QString& holderName)
{
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = {
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi")},
        {holderName, QStringLiteral("Adı")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü")},
        {QStringLiteral("ISLEMCINSI"), QStringLiteral("İşlem Cinsi")},
        {QStringLiteral("TUTAR"), QStringLiteral("Tutar"), QStringLiteral("#,##0.00")},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("KAYITNO"), QStringLiteral("Kayıt No")},
    };
    d.searchColumns = {QStringLiteral("Cariunvan"), QStringLiteral("Carikod"), QStringLiteral("Evrakno"),
                       QStringLiteral("Aciklama"),  QStringLiteral("Kayitno"), holderCode.toLower(),
                       holderName.toLower()};
    d.searchColumn = QStringLiteral("Cariunvan");
    d.moreSearchable = d.gridFields();
    d.moreSortable = d.gridFields();
    d.order = QStringLiteral("KAYITNO desc");
    d.folding = shell::PickerFolding::UpperText;
    d.ownRecords = true;
    d.totalFields = {QStringLiteral("TUTAR")};
    d.money = {QStringLiteral("PARABIRIMI"), {}, {QStringLiteral("TUTAR")}};
}

}  // namespace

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
    d.searchColumns = {QStringLiteral("Kasaadi"), QStringLiteral("Kasakodu")};
    d.searchColumn = QStringLiteral("Kasaadi");
    d.moreSortable = d.gridFields();
    d.order = QStringLiteral("KAYITNO");
    d.folding = shell::PickerFolding::UpperText;
    d.rightsModule = QStringLiteral("kasa");
    d.size = {640, 420};
    return d;
}

shell::PickerDefinition cashRowPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Kasa Kayıt Arama");
    d.table = QStringLiteral("KASA");
    bookColumns(d, QStringLiteral("KASAKODU"), QStringLiteral("KASAADI"));
    d.rightsModule = QStringLiteral("kasa");
    return d;
}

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
        {QStringLiteral("HESAPTURU"), QStringLiteral("Hesap Türü")},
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

shell::PickerDefinition bankRowPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Banka Kayıt Arama");
    d.table = QStringLiteral("BANKA");
    bookColumns(d, QStringLiteral("BANKAKODU"), QStringLiteral("BANKAADI"));
    d.rightsModule = QStringLiteral("banka");
    return d;
}

std::optional<MoneyCardPick> pickBox(shell::Session& session, Messages& messages, QWidget* parent)
{
    return pickCard(session, messages, parent, boxPickerDefinition(), QStringLiteral("KASAKODU"),
                    QStringLiteral("KASAADI"), QStringLiteral("PARABIRIMI"));
}

std::optional<BoxChoice> pickBoxChoice(shell::Session& session, Messages& messages, QWidget* parent)
{
    const std::optional<MoneyCardPick> box = pickBox(session, messages, parent);
    if (!box) return std::nullopt;
    return BoxChoice{box->code, box->name, box->currency};
}

std::optional<MoneyCardPick> pickBankAccount(shell::Session& session, Messages& messages, QWidget* parent)
{
    return pickCard(session, messages, parent, bankAccountPickerDefinition(), QStringLiteral("BANKAKODU"),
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
