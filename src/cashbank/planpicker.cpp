/*
 * Sets up and runs the search window over ODEMEPLANI and hands back the key of the row the user
 * chose. The definition is pure data built afresh on each call; pickPlanRow feeds it to the shared
 * picker window. The two halves meet in KAYITNO, which is the definition's key field, its sort
 * order and the value read from the picked row.
 */
#include "planpicker.h"

#include "pickerwindow.h"

namespace nor::cashbank {

// Describes the picker without opening anything or touching the database. Each column pairs a
// field with its heading, and the amount columns carry a number format as a third entry.
shell::PickerDefinition planPickerDefinition()
{
    shell::PickerDefinition d;
    d.title = QStringLiteral("Ödeme Planı Kayıt Arama");
    d.table = QStringLiteral("ODEMEPLANI");
    d.keyField = QStringLiteral("KAYITNO");
    // Shared by the four amount columns BORC, ALACAK, ALINANVADEFARKI and VERILENVADEFARKI, so
    // they look alike.
    const QString money = QStringLiteral("#,##0.00");
    d.columns = {
        {QStringLiteral("ONAYDURUMU"), QStringLiteral("Onay")},
        {QStringLiteral("SONUC"), QStringLiteral("Sonuç")},
        {QStringLiteral("CARIKOD"), QStringLiteral("Cari Kod")},
        {QStringLiteral("CARIUNVAN"), QStringLiteral("Cari Ünvan")},
        {QStringLiteral("VADETARIHI"), QStringLiteral("Vade Tarihi")},
        {QStringLiteral("EVRAKTURU"), QStringLiteral("Evrak Türü")},
        {QStringLiteral("BORC"), QStringLiteral("Borç"), money},
        {QStringLiteral("ALACAK"), QStringLiteral("Alacak"), money},
        {QStringLiteral("ISLEMSEKLI"), QStringLiteral("İşlem Şekli")},
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No")},
        {QStringLiteral("EVRAKSIRANO"), QStringLiteral("Evrak Sıra No")},
        {QStringLiteral("BANKAKODU"), QStringLiteral("Banka Kodu")},
        {QStringLiteral("BANKAADI"), QStringLiteral("Banka Adı")},
        {QStringLiteral("SUBEADI"), QStringLiteral("Şube Adı")},
        {QStringLiteral("BORCULUSU"), QStringLiteral("Borçlusu")},
        {QStringLiteral("HESAPNO"), QStringLiteral("Hesap No")},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü")},
        {QStringLiteral("ISLEMCINSI"), QStringLiteral("İşlem Cinsi")},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("Para Birimi")},
        {QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")},
        {QStringLiteral("OZELKOD"), QStringLiteral("Özel Kod")},
        {QStringLiteral("EVRAKKAYITNO"), QStringLiteral("Evrak Kayıt No")},
        {QStringLiteral("EVRAKCINSI"), QStringLiteral("Evrak Cinsi")},
        {QStringLiteral("ALINANVADEFARKI"), QStringLiteral("Alınan Vade Farkı"), money},
        {QStringLiteral("VERILENVADEFARKI"), QStringLiteral("Verilen Vade Farkı"), money},
        {QStringLiteral("KARSIHESAPDURUMU"), QStringLiteral("Karşı Hesap Durumu")},
        {QStringLiteral("KILITDURUMU"), QStringLiteral("Kilit")},
        {QStringLiteral("MUHASEBEKODU"), QStringLiteral("Muhasebe Kodu")},
        {QStringLiteral("KAYITNO"), QStringLiteral("K.NO")},
    };
    // This list is kept separately from the grid columns, so a new grid column is not searchable
    // until it is added here too. The two differ already: kullanici can be searched but has no
    // column, while HESAPNO, MUHASEBEKODU and a few others are shown but not listed here.
    d.searchColumns = {QStringLiteral("Kayitno"),     QStringLiteral("islemturu"),    QStringLiteral("islemcinsi"),
                       QStringLiteral("islemsekli"),  QStringLiteral("evrakturu"),    QStringLiteral("bankakodu"),
                       QStringLiteral("bankaadi"),    QStringLiteral("subeadi"),      QStringLiteral("borculusu"),
                       QStringLiteral("Carikod"),     QStringLiteral("Cariunvan"),    QStringLiteral("Evrakno"),
                       QStringLiteral("Islemtarihi"), QStringLiteral("Aciklama"),     QStringLiteral("borc"),
                       QStringLiteral("alacak"),      QStringLiteral("Evrakkayitno"), QStringLiteral("Evrakcinsi"),
                       QStringLiteral("parabirimi"),  QStringLiteral("sonuc"),        QStringLiteral("ozelkod"),
                       QStringLiteral("vadetarihi"),  QStringLiteral("onaydurumu"),   QStringLiteral("kullanici")};
    // The preselected search column has to be one of the names listed above.
    d.searchColumn = QStringLiteral("cariunvan");
    // Asked of the definition itself, so it stays below the assignment of the columns.
    d.moreSortable = d.gridFields();
    // The highest key comes first, which puts the latest numbered rows at the top.
    d.order = QStringLiteral("KAYITNO desc");
    d.upperCaseTyping = true;
    return d;
}

// Gives none when the user leaves without a choice, so callers must test the result before using
// it as a key. The picker lives only for this call; the key is read from the returned row, not
// from the window.
std::optional<qint64> pickPlanRow(shell::Session& session, Messages& messages, QWidget* parent)
{
    shell::PickerWindow picker(session, messages, planPickerDefinition(), parent);
    picker.setObjectName(QStringLiteral("Tfrm_odemeplani_ara"));
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

}  // namespace nor::cashbank
