#include "workorderreport.h"

namespace nor::translation {

shell::ReportDefinition workOrderReportDefinition()
{
    namespace c = shell::criteria;
    shell::ReportDefinition d;
    d.title = QStringLiteral("İş Programı Raporu");
    d.objectName = QStringLiteral("Tfrm_isprogramiraporu");
    d.table = QStringLiteral("ISPROGRAMI");
    d.keyField = QStringLiteral("KAYITNO");
    d.criteria << c::dates("edt_baslamatarihi1", "edt_baslamatarihi2", "Baş.Tarihi", "BASLAMATARIHI")
               << c::dates("edt_bitistarihi1", "edt_bitistarihi2", "Bit.Tarihi", "BITISTARIHI")
               << c::dates("edt_islemtarihi1", "edt_islemtarihi2", "Kayıt Tarihi", "ISLEMTARIHI");
    for (const auto& [name, caption, column] : {std::tuple{"edt_personeltanimi", "Personel Tanımı", "PERSONELTANIMI"},
                                                std::tuple{"edt_isturu", "İş Tanımı", "ISTURU"},
                                                std::tuple{"edt_evrakkayitturu", "Ref.Türü", "EVRAKKAYITTURU"}}) {
        shell::Criterion t = c::text(name, caption, column);
        t.distinctColumn = QString::fromLatin1(column);
        d.criteria << t;
    }
    shell::Criterion result = c::of(shell::CriterionKind::Choice, "cmb_sonuc", "Sonuc", "SONUC");
    result.items = {QString(), QStringLiteral("TAMAMLANDI"), QStringLiteral("BEKLIYOR"), QStringLiteral("ERTELENDI"),
                    QStringLiteral("İPTAL")};
    d.criteria << result << c::text("edt_personeladi", "Personel Adı", "PERSONELADI")
               << c::text("edt_cariunvan", "Müşteri Adı", "CARIUNVAN");
    for (const auto& [field, caption] :
         std::initializer_list<std::pair<const char*, const char*>>{{"PERSONELKODU", "Per.Kodu"},
                                                                    {"PERSONELADI", "Personel Adı"},
                                                                    {"CARIKOD", "M.Kodu"},
                                                                    {"CARIUNVAN", "Müşteri Adı"},
                                                                    {"PERSONELTANIMI", "Per.Tanımı"},
                                                                    {"ISTURU", "İş Tanımı"},
                                                                    {"HAKEDIS", "Hakedişi"},
                                                                    {"BASLAMATARIHI", "Baş.Tarihi"},
                                                                    {"BASLAMASAATI", "Baş.Saatı"},
                                                                    {"BITISTARIHI", "Bit.Tarihi"},
                                                                    {"BITISSAATI", "Bit.Saatı"},
                                                                    {"GUNSAYISI", "Gün S."},
                                                                    {"HAKEDISCHATSINMI", "C.H?"},
                                                                    {"SONUC", "Sonuc"},
                                                                    {"ISLEMTARIHI", "Kayıt Tarihi"},
                                                                    {"ADRES", "Adres"},
                                                                    {"TEL1", "Telefon"},
                                                                    {"CEPTEL", "Cep Tel"},
                                                                    {"FISNO", "Fiş No"},
                                                                    {"EVRAKNO", "Ref No"},
                                                                    {"EVRAKTARIHI", "Ref.Tarihi"},
                                                                    {"ACIKLAMA", "Acıklama"},
                                                                    {"EVRAKKAYITTURU", "Ref Türü"}})
        d.columns.append(
            {QString::fromLatin1(field), QString::fromUtf8(caption),
             QString::fromLatin1(field) == QLatin1String("HAKEDIS") ? QStringLiteral("#,###.00") : QString()});
    d.countCaption = QStringLiteral("Kayıt :");
    d.countText = QStringLiteral("%1 Adet");
    d.distinctTable = QStringLiteral("ISPROGRAMI");
    return d;
}

columns::ListStatement WorkOrderReportQuery::listele(const shell::CriteriaValues& values)
{
    columns::ListStatement s = shell::ReportQuery::listele(values);
    if (!s.sql.contains(QLatin1String(" order by "))) s.sql += QStringLiteral(" order by ISPROGRAMI.KAYITNO");
    return s;
}

}  // namespace nor::translation
