/*
 * Describes the search window for orders and runs it modally for a caller who needs one order. The
 * definition is plain data naming the table, key, grid columns and searchable columns. The pick
 * function hands it to a generic picker window, optionally changes the starting search column, and
 * turns the chosen row into a key plus the full row.
 */
#include "orderpicker.h"

#include "pickerwindow.h"

#include <QComboBox>

namespace nor::orders {

shell::PickerDefinition orderPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Sipariş Arama");
    d.table = QStringLiteral("SIPARIS");
    // The key is not among the grid columns below, yet pickOrder reads it from the picked row
    // under this same name, so the two must be changed together.
    d.keyField = QStringLiteral("KAYITNO");
    d.columns = {
        {QStringLiteral("SIPARISTURU"), QStringLiteral("Sipariş Türü")},
        {QStringLiteral("SIPARISNO"), QStringLiteral("Sipariş No")},
        {QStringLiteral("SIPARISTARIHI"), QStringLiteral("Sipariş Tarihi")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("GENELTOPLAM"), QStringLiteral("Genel Toplam"), QStringLiteral("#,##0.00")},
        {QStringLiteral("SONUC"), QStringLiteral("Sonuc")},
        {QStringLiteral("BASLIK"), QStringLiteral("Başlık")},
        {QStringLiteral("SATISTEMSILCISI"), QStringLiteral("Sat.Temsilcisi")},
        {QStringLiteral("SOZELGRUBU"), QStringLiteral("S.Özel Grubu")},
        {QStringLiteral("IRSALIYEO"), QStringLiteral("İrsaliye No")},
        {QStringLiteral("IRSALIYETARIHI"), QStringLiteral("İrsaliye Tarihi")},
        {QStringLiteral("FATURANO"), QStringLiteral("Fatura No")},
        {QStringLiteral("FATURATARIHI"), QStringLiteral("Fatura Tarihi")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Genel Acıklama")},
        {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod")},
        {QStringLiteral("CARIADRES"), QStringLiteral("Cari Adres")},
        {QStringLiteral("FIRMAYETKILISI"), QStringLiteral("Firma Yetkilisi")},
        {QStringLiteral("KONU"), QStringLiteral("Konu")},
        {QStringLiteral("ACIKLAMA1"), QStringLiteral("Acıklama 1")},
        {QStringLiteral("ACIKLAMA2"), QStringLiteral("Acıklama 2")},
        {QStringLiteral("SIPARISDURUMU"), QStringLiteral("Sipariş Durumu")},
    };
    // A list of its own, shorter than the grid's: SATISTEMSILCISI, SOZELGRUBU, IRSALIYETARIHI and
    // FATURATARIHI are shown but not listed here.
    d.searchColumns = {
        QStringLiteral("Siparisno"),      QStringLiteral("Siparistarihi"), QStringLiteral("Carikod"),
        QStringLiteral("Cariunvan"),      QStringLiteral("Siparisturu"),   QStringLiteral("Sonuc"),
        QStringLiteral("Geneltoplam"),    QStringLiteral("Irsaliyeo"),     QStringLiteral("Faturano"),
        QStringLiteral("Aciklama"),       QStringLiteral("Ozelkod"),       QStringLiteral("Cariadres"),
        QStringLiteral("Firmayetkilisi"), QStringLiteral("Baslik"),        QStringLiteral("Konu"),
        QStringLiteral("Aciklama1"),      QStringLiteral("Aciklama2"),     QStringLiteral("Siparisdurumu")};
    d.searchColumn = QStringLiteral("Siparisno");
    // Asked of the definition as filled so far, so the columns must already be assigned above.
    d.moreSearchable = d.gridFields();
    d.searchOrderedByColumn = true;
    d.folding = shell::PickerFolding::UpperText;
    d.upperCaseTyping = true;
    return d;
}

std::optional<OrderPick> pickOrder(shell::Session& session, Messages& messages, QWidget* parent,
                                   const QString& searchColumn)
{
    shell::PickerWindow picker(session, messages, orderPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_siparis_ara"));
    // An empty name keeps the definition's own starting column, "Siparisno". The change has to
    // come before pick, which runs the window.
    if (!searchColumn.isEmpty()) picker.setSearchColumn(searchColumn);
    const std::optional<shell::PickedRow> row = picker.pick();
    // Without a chosen row there is no key to read, so the caller gets an empty optional rather
    // than an order with key 0.
    if (!row) return std::nullopt;
    return OrderPick{row->integer(QStringLiteral("KAYITNO")), *row};
}

}  // namespace nor::orders
