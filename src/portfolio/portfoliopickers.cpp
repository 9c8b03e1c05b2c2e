#include "portfoliopickers.h"

#include "pickerwindow.h"

namespace nor::portfolio {

shell::PickerDefinition paperPickerDefinition(PaperType type)
{
    const bool cheque = type == PaperType::Cheque;
    shell::PickerDefinition d;
    d.title = cheque ? QStringLiteral("Çek Arama") : QStringLiteral("Senet Ara");
    d.table = cheque ? QStringLiteral("CEKLER") : QStringLiteral("SENETLER");
    d.keyField = QStringLiteral("KAYITNO");
    const QString amount = QStringLiteral("#,##0.00");
    if (cheque) {
        d.columns = {
            {QStringLiteral("GIRISCARIKODU"), QStringLiteral("Cari Kodu")},
            {QStringLiteral("GIRISCARIUNVAN"), QStringLiteral("Cari Ünvan")},
            {QStringLiteral("VADELITUTAR"), QStringLiteral("Tutar"), amount},
            {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B")},
            {QStringLiteral("TARIHI"), QStringLiteral("Vade Tarihi")},
            {QStringLiteral("ODEMEDURUMU"), QStringLiteral("Çek Durumu")},
            {QStringLiteral("CEKTURU"), QStringLiteral("Çek Türü")},
            {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İşlem Tarihi")},
            {QStringLiteral("BORCLUSU"), QStringLiteral("Borclusu")},
            {QStringLiteral("BANKA"), QStringLiteral("Banka")},
            {QStringLiteral("SUBE"), QStringLiteral("Şube")},
            {QStringLiteral("HESAPNO"), QStringLiteral("Hesap No")},
            {QStringLiteral("CEKNO"), QStringLiteral("Çek No")},
            {QStringLiteral("CIKISTARIHI"), QStringLiteral("Çıkış Tarihi")},
            {QStringLiteral("CIKISCARIKODU"), QStringLiteral("Çıkış C.Kodu")},
            {QStringLiteral("CIKISCARIUNVAN"), QStringLiteral("Çıkış Ünvan")},
            {QStringLiteral("CIKISTURU"), QStringLiteral("Çıkış Türü")},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Acıklama")},
            {QStringLiteral("KENDICIRO"), QStringLiteral("Ciro Durumu")},
            {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod")},
        };
        d.searchColumns = {
            QStringLiteral("kayitno"),     QStringLiteral("giriscarikodu"), QStringLiteral("giriscariunvan"),
            QStringLiteral("islemtarihi"), QStringLiteral("kendiciro"),     QStringLiteral("borclusu"),
            QStringLiteral("tarihi"),      QStringLiteral("banka"),         QStringLiteral("sube"),
            QStringLiteral("hesapno"),     QStringLiteral("cekno"),         QStringLiteral("vadelitutar"),
            QStringLiteral("cikistarihi"), QStringLiteral("cikiscarikodu"), QStringLiteral("cikiscariunvan"),
            QStringLiteral("aciklama"),    QStringLiteral("ozelkod1"),      QStringLiteral("cekturu"),
            QStringLiteral("cikisturu"),   QStringLiteral("odemedurumu"),   QStringLiteral("parabirimi")};
        d.searchColumn = QStringLiteral("cekno");
    } else {
        d.columns = {
            {QStringLiteral("GIRISCARIKODU"), QStringLiteral("Cari Kodu")},
            {QStringLiteral("GIRISCARIUNVAN"), QStringLiteral("Cari Ünvan")},
            {QStringLiteral("BORCLUSU"), QStringLiteral("Borclusu")},
            {QStringLiteral("TARIHI"), QStringLiteral("Vade Tarihi")},
            {QStringLiteral("VADELITUTAR"), QStringLiteral("Tutarı"), amount},
            {QStringLiteral("ODEMEDURUMU"), QStringLiteral("S.Durumu")},
            {QStringLiteral("SENETSAYISI"), QStringLiteral("S.Sıra")},
            {QStringLiteral("ADRES"), QStringLiteral("Adres")},
            {QStringLiteral("CIKISTARIHI"), QStringLiteral("Çıkış Tarihi")},
            {QStringLiteral("CIKISCARIKODU"), QStringLiteral("Çıkış Kodu")},
            {QStringLiteral("CIKISCARIUNVAN"), QStringLiteral("Çıkış Ünvanı")},
            {QStringLiteral("CIKISTURU"), QStringLiteral("C.Türü")},
            {QStringLiteral("ISLEMTARIHI"), QStringLiteral("İslem Tarihi")},
            {QStringLiteral("TUTAR"), QStringLiteral("Kısmı Ödeme"), amount},
            {QStringLiteral("ACIKLAMA"), QStringLiteral("Acıklama")},
            {QStringLiteral("OZELKOD1"), QStringLiteral("Özel Kod")},
            {QStringLiteral("SENETTURU"), QStringLiteral("Senet Türü")},
            {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B")},
        };
        d.searchColumns = {
            QStringLiteral("kayitno"),     QStringLiteral("giriscarikodu"), QStringLiteral("giriscariunvan"),
            QStringLiteral("islemtarihi"), QStringLiteral("borclusu"),      QStringLiteral("tarihi"),
            QStringLiteral("vadelitutar"), QStringLiteral("Adres"),         QStringLiteral("tel"),
            QStringLiteral("cikistarihi"), QStringLiteral("cikiscarikodu"), QStringLiteral("cikiscariunvan"),
            QStringLiteral("aciklama"),    QStringLiteral("ozelkod1"),      QStringLiteral("senetturu"),
            QStringLiteral("odemedurumu"), QStringLiteral("parabirimi"),    QStringLiteral("senetsayisi")};
        d.searchColumn = QStringLiteral("Giriscariunvan");
    }
    d.moreSearchable = d.gridFields();
    d.moreSortable = d.gridFields();
    d.order = QStringLiteral("KAYITNO desc");
    d.folding = shell::PickerFolding::UpperText;
    d.ownRecords = true;
    d.totalFields = {QStringLiteral("VADELITUTAR")};
    d.money = {QStringLiteral("PARABIRIMI"), {}, {QStringLiteral("VADELITUTAR")}};
    d.rightsModule = cheque ? QStringLiteral("cek") : QStringLiteral("senet");
    return d;
}

std::optional<qint64> pickPaper(shell::Session& session, Messages& messages, QWidget* parent, PaperType type)
{
    shell::PickerWindow picker(session, messages, paperPickerDefinition(type), parent);
    const std::optional<shell::PickedRow> row = picker.pick();
    if (!row) return std::nullopt;
    return row->integer(QStringLiteral("KAYITNO"));
}

}  // namespace nor::portfolio
