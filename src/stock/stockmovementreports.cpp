#include "stockmovementreports.h"

#include "database.h"
#include "query.h"
#include "sqltext.h"
#include "stockvocabulary.h"
#include "transaction.h"
#include "unitofwork.h"

namespace nor::stock {
namespace {

using shell::CriterionKind;
using shell::criteria::number;
using shell::criteria::text;

shell::Criterion distinct(shell::Criterion c, const char* column)
{
    c.distinctColumn = QString::fromLatin1(column);
    return c;
}

shell::Criterion choice(const char* name, const char* caption, const char* column, const QStringList& items)
{
    shell::Criterion c = shell::criteria::of(CriterionKind::Choice, name, caption, column);
    c.items = items;
    return c;
}

// A company range, else the current company.
shell::Criterion company(const QString& current)
{
    shell::Criterion c;
    c.kind = CriterionKind::Custom;
    c.name = QStringLiteral("sirketkodu");
    c.build = [current](const shell::CriteriaValues& v, shell::SqlConditions& k) {
        const QString from = v.text(QStringLiteral("edt_sirketkodu1"));
        const QString to = v.text(QStringLiteral("edt_sirketkodu2"));
        if (!from.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), ">=", from);
        if (!to.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), "<=", to);
        if (from.isEmpty() && to.isEmpty()) k.compare(QStringLiteral("SIRKETKODU"), "=", current);
    };
    return c;
}

QList<shell::Criterion> range(CriterionKind kind, const char* n1, const char* n2, const char* caption,
                              const char* column)
{
    return shell::criteria::range(kind, n1, n2, caption, column);
}

}  // namespace

const QString StockMovementReports::kEmptyZeroed = QStringLiteral("Stok Harekette Boş Tutarlar 0 Yapıldı.");

StockMovementReports::StockMovementReports(Database& db, Transaction& tr, shell::LoginContext ctx)
    : shell::ReportQuery(db, tr, ctx, [&ctx] {
          shell::ReportDefinition d = definition();
          d.criteria.prepend(company(ctx.aktifsirketkodu));
          return d;
      }())
{}

shell::ReportDefinition StockMovementReports::definition()
{
    shell::ReportDefinition d;
    d.title = QStringLiteral("Stok Hareket Raporu");
    d.objectName = QStringLiteral("Tfrm_stokhareketrapor");
    d.table = QStringLiteral("STOKHAREKETI");
    d.keyField = QStringLiteral("KAYIT_NO");
    d.companyField.clear();
    const QStringList documentTypes = {QStringLiteral("SATIŞ FATURASI"),   QStringLiteral("SATIŞ İADE FATURASI"),
                                       QStringLiteral("ALIM FATURASI"),    QStringLiteral("ALIM İADE FATURASI"),
                                       QStringLiteral("GELİR FATURASI"),   QStringLiteral("GİDER FATURASI"),
                                       QStringLiteral("ALIM İRSALİYESİ"),  QStringLiteral("ALIM İADE İRSALİYESİ"),
                                       QStringLiteral("SATIŞ İRSALİYESİ"), QStringLiteral("SATIŞ İADE İRSALİYESİ")};
    d.criteria = {shell::criteria::input("edt_sirketkodu1", "Şirket Kodu"),
                  shell::criteria::input("edt_sirketkodu2", "")};
    d.criteria += range(CriterionKind::Text, "edt_evrakno1", "edt_evrakno2", "Evrak No", "EVRAKNO");
    d.criteria += range(CriterionKind::Text, "edt_carikod1", "edt_carikod2", "Carı Kod", "CARIKODU");
    d.criteria += {
        text("edt_cariunvan", "Carı Ünvan", "FIRMAADI"),
        choice("cmb_islemturu", "İslem Türü", "ISLEMTURU",
               {QString(), directionText(Direction::In), directionText(Direction::Out)}),
        choice("cmb_islemcinsi", "İslem Cinsi", "ISLEMCINSI",
               {QString(), sourceKindText(SourceKind::Invoice), sourceKindText(SourceKind::DeliveryNote),
                sourceKindText(SourceKind::CarriedOver)}),
        distinct(text("edt_marka", "Marka", "MARKA"), "marka"),
        choice("edt_aciklama", "Acıklama", "ACIKLAMA", QStringList{QString()} + documentTypes),
    };
    d.criteria += range(CriterionKind::Text, "edt_stokno1", "edt_stokno2", "Stok Kodu", "STOKNO");
    d.criteria += {
        distinct(text("edt_malzemeadi", "Malzeme Adı", "MALZEMEADI"), "malzemeadi"),
        number("edt_iskontoorani", "Isk %", "ISKONTOORANI"),
        number("edt_kdvorani", "Kdv %", "KDVORANI"),
        text("edt_ikincibirim", "İkinci Birim", "IKINCIBIRIM"),
        distinct(text("edt_parabirimi", "P.B", "PARABIRIMI"), "PARABIRIMI"),
        distinct(text("edt_grupkodu", "Grup Kodu", "GRUPKODU"), "grupkodu"),
        distinct(text("edt_uretici", "Üretici", "URETICI"), "uretici"),
        distinct(text("edt_model", "Model", "MODEL"), "MODEL"),
        distinct(text("edt_renk", "Renk", "RENK"), "RENK"),
        distinct(text("edt_ozelalan", "Özel Alan", "OZELALAN"), "OZELALAN"),
    };
    d.criteria += range(CriterionKind::Number, "edt_girismiktar1", "edt_girismiktar2", "Giriş Miktarı", "GIRISMIKTAR");
    d.criteria += range(CriterionKind::Number, "edt_cikismiktar1", "edt_cikismiktar2", "Çıkış Miktarı", "CIKISMIKTAR");
    d.criteria += range(CriterionKind::Number, "edt_giristutar1", "edt_giristutar2", "Giriş Tutar", "GIRISTUTAR");
    d.criteria += range(CriterionKind::Number, "edt_cikistutar1", "edt_cikistutar2", "Çıkış Tutar", "CIKISTUTAR");
    d.criteria += range(CriterionKind::Number, "edt_girisbirimfiyat1", "edt_girisbirimfiyat2", "Giriş Birim Fiyat",
                        "GIRISIBIRIMFIYAT");
    d.criteria += range(CriterionKind::Number, "edt_cikisbirimfiyat1", "edt_cikisbirimfiyat2", "Çıkış Birim Fiyat",
                        "CIKISBIRIMFIYAT");
    d.criteria += shell::criteria::dates("edt_vadetarihi1", "edt_vadetarihi2", "Vade Tarihi", "VADETARIHI");
    d.criteria += range(CriterionKind::Number, "edt_KARORANI1", "edt_KARORANI2", "Kar %", "KARORANI");
    d.criteria += range(CriterionKind::Text, "edt_depokodu1", "edt_depokodu2", "Depo Kodu", "DEPOKODU");
    d.criteria += shell::criteria::dates("edt_islemtarihi1", "edt_islemtarihi2", "İşlem Tarihi", "ISLEMTARIHI", true);
    const QString quantity = QStringLiteral("#,###.##");
    const QString amount = QStringLiteral("#,###.00");
    d.columns = {
        {QStringLiteral("EVRAKNO"), QStringLiteral("EVRAKNO"), QString()},
        {QStringLiteral("ISLEMTURU"), QStringLiteral("ISLEM TURU"), QString()},
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("ISLEM TARIHI"), QString()},
        {QStringLiteral("ISLEMCINSI"), QStringLiteral("ISLEM CINSI"), QString()},
        {QStringLiteral("CARIKODU"), QStringLiteral("CARIKODU"), QString()},
        {QStringLiteral("FIRMAADI"), QStringLiteral("CARI UNVAN"), QString()},
        {QStringLiteral("STOKNO"), QStringLiteral("STOK NO"), QString()},
        {QStringLiteral("MALZEMEADI"), QStringLiteral("STOK ADI"), QString()},
        {QStringLiteral("GIRISMIKTAR"), QStringLiteral("GIRISMIKTAR"), quantity},
        {QStringLiteral("GIRISTUTAR"), QStringLiteral("GIRISTUTAR"), amount},
        {QStringLiteral("CIKISMIKTAR"), QStringLiteral("CIKISMIKTAR"), quantity},
        {QStringLiteral("CIKISTUTAR"), QStringLiteral("CIKISTUTAR"), amount},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("P.B"), QString()},
        {QStringLiteral("DOVIZKURU"), QStringLiteral("D.KURU"), QString()},
        {QStringLiteral("DEPOKODU"), QStringLiteral("DEPOKODU"), QString()},
        {QStringLiteral("MARKA"), QStringLiteral("MARKA"), QString()},
        {QStringLiteral("KAYIT_NO"), QStringLiteral("KAYIT_NO"), QString()},
    };
    d.noSort = QStringLiteral("SIRALAMA SECIN");
    d.sortColumns = {"Kayit_no",        "Evrakno",    "Islemtarihi", "Islemturu",   "Islemcinsi",  "Carikodu",
                     "Firmaadi",        "Stokno",     "Malzemeadi",  "Marka",       "Grupkodu",    "Uretici",
                     "CikisBirimfiyat", "Giristutar", "Cikistutar",  "Girismiktar", "Cikismiktar", "Iskontoorani",
                     "Iskontotutari",   "Kdvorani",   "Kdvtutari",   "Tutar",       "Dovizkuru",   "Birimcarpani",
                     "Miktar2",         "Sirketkodu"};
    d.groupSums = {QStringLiteral("sum(girismiktar) TGIRISMIKTARI"), QStringLiteral("sum(cikismiktar) TCIKISMIKTARI"),
                   QStringLiteral("sum(coalesce(girismiktar, 0) - coalesce(cikismiktar, 0)) TKALANMIKTARI")};
    d.groupLayout = QStringLiteral("stokgrupraporu1.frf");
    d.layouts = {{QStringLiteral("Stok Hareket Raporu 1"), QStringLiteral("stokhareket1.frf")}};
    d.layoutFile = QStringLiteral("STOKHRAPTABLOAYAR.ini");
    d.fastReportAlias = QStringLiteral("stokhareketi");
    d.distinctTable = QStringLiteral("STOKHAREKETI");
    d.groupPanel = true;
    d.footer = {{QStringLiteral("KAYIT_NO"), SummaryKind::Count, QString()}};
    d.groupFooter = {{QStringLiteral("KAYIT_NO"), SummaryKind::Count, QString()},
                     {QStringLiteral("GIRISMIKTAR"), SummaryKind::Sum, quantity},
                     {QStringLiteral("CIKISMIKTAR"), SummaryKind::Sum, quantity},
                     {QStringLiteral("GIRISTUTAR"), SummaryKind::Sum, amount},
                     {QStringLiteral("CIKISTUTAR"), SummaryKind::Sum, amount}};
    return d;
}

MovementReportTotals StockMovementReports::movementTotals()
{
    MovementReportTotals t;
    for (Direction side : {Direction::In, Direction::Out}) {
        const bool in = side == Direction::In;
        QString sql = fromWhere();
        sql.replace(0, QStringLiteral("select *").size(),
                    in ? QStringLiteral("select coalesce(sum(giristutar), 0), coalesce(sum(girismiktar), 0), "
                                        "coalesce(sum(miktar2), 0)")
                       : QStringLiteral("select coalesce(sum(cikistutar), 0), coalesce(sum(cikismiktar), 0), "
                                        "coalesce(sum(miktar2), 0)"));
        sql += QStringLiteral(" and islemturu = :yon");
        Query q(m_db, m_tr);
        q.prepare(sql);
        QVariantHash values;
        for (auto it = params().cbegin(); it != params().cend(); ++it) values.insert(it.key().toUpper(), it.value());
        values.insert(QStringLiteral("YON"), directionText(side));
        for (const QString& name : q.parameterNames()) q.bind(name, values.value(name.toUpper()));
        q.execute();
        if (!q.next()) continue;
        (in ? t.girisTutar : t.cikisTutar) = q.value(0).toDouble();
        (in ? t.girisMiktar : t.cikisMiktar) = q.value(1).toDouble();
        (in ? t.girisMiktar2 : t.cikisMiktar2) = q.value(2).toDouble();
    }
    return t;
}

void StockMovementReports::zeroEmptyAmounts()
{
    UnitOfWork unit(m_tr);
    for (const char* column :
         {"GIRISMIKTAR", "GIRISIBIRIMFIYAT", "GIRISTUTAR", "CIKISMIKTAR", "CIKISBIRIMFIYAT", "CIKISTUTAR"})
        Query::exec(m_db, m_tr,
                    QStringLiteral("update stokhareketi set %1 = 0 where %1 is null").arg(QLatin1String(column)));
    unit.commit();
}

}  // namespace nor::stock
