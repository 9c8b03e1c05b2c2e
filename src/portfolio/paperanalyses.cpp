/*
 * Builds the SQL and the captions of the summary grids for cheques or for notes; it runs no query
 * itself. One where clause and one set of bound values are shared by the statements, while the
 * paper type picks the table, the kind and state column names and the Turkish wording. The caller
 * opens each statement on a dataset of its own, and the column names in `headers` have to match
 * the aliases selected in that statement.
 */
#include "paperanalyses.h"

#include "paperstore.h"
#include "portfoliowords.h"
#include "storedtext.h"

namespace nor::portfolio {

QList<PaperAnalysis> PaperAnalyses::of(PaperType type, const QString& company, const QString& currency)
{
    const bool cheque = type == PaperType::Cheque;
    const QString table = PaperStore::table(type);
    const QString kind = cheque ? QStringLiteral("CEKTURU") : QStringLiteral("SENETTURU");
    const QString state = cheque ? QStringLiteral("CEKDURUMU") : QStringLiteral("SENETDURUMU");
    const QString noun = cheque ? QStringLiteral("Çek") : QStringLiteral("Senet");
    // Table and column names are joined into the text because SQL cannot bind them; company and
    // currency travel as parameters.
    const QString where = QStringLiteral(" from ") + table +
                          QStringLiteral(" where sirketkodu = :sirketkodu and parabirimi = :parabirimi");
    const QVariantHash params{{QStringLiteral("sirketkodu"), storedText(company)},
                              {QStringLiteral("parabirimi"), storedText(currency)}};
    // For a cheque, `grouped(kind, "GIRISTURU")` gives "select CEKTURU as GIRISTURU, count(*) as
    // ADET, sum(vadelitutar) as TOPLAMI ... group by CEKTURU order by CEKTURU". It captures by
    // reference, so it must not outlive this call.
    auto grouped = [&](const QString& column, const QString& alias) {
        return columns::ListStatement{QStringLiteral("select ") + column + QStringLiteral(" as ") + alias +
                                          QStringLiteral(", count(*) as ADET, sum(vadelitutar) as TOPLAMI") + where +
                                          QStringLiteral(" group by ") + column + QStringLiteral(" order by ") + column,
                                      params};
    };
    // A copy, because the monthly statement alone names `:portfoy`; the grouped ones keep just the
    // two values they use.
    QVariantHash monthly = params;
    monthly.insert(QStringLiteral("portfoy"), words::kPortfoy);
    const QPair<QString, QString> count{QStringLiteral("ADET"), QStringLiteral("ADET")};
    const QPair<QString, QString> sum{QStringLiteral("TOPLAMI"), QStringLiteral("TOPLAMI")};
    // Callers match grids to entries by position. In the last entry "group by 1 order by 1" means
    // the first selected column, the month number, so May of two years gives one row 5.
    return {
        {noun + QStringLiteral(" Giriş Türüne Göre (TL)"),
         grouped(kind, QStringLiteral("GIRISTURU")),
         {{QStringLiteral("GIRISTURU"), QStringLiteral("GİRİŞ TÜRÜ")}, count, sum}},
        {noun + QStringLiteral(" Çıkış Türüne Göre (TL)"),
         grouped(QStringLiteral("CIKISTURU"), QStringLiteral("CIKISTURU")),
         {{QStringLiteral("CIKISTURU"), QStringLiteral("ÇIKIŞ TÜRÜ")}, count, sum}},
        {noun + QStringLiteral(" Durumuna Göre (TL)"),
         grouped(QStringLiteral("ODEMEDURUMU"), state),
         {{state, cheque ? QStringLiteral("ÇEK DURUMU") : QStringLiteral("SENET DURUMU")}, count, sum}},
        {QStringLiteral(" Aylara Göre Portföydeki ") +
             (cheque ? QStringLiteral("Çekler  ") : QStringLiteral("Senetler  ")),
         {QStringLiteral("select extract(month from tarihi) as AYLAR, count(*) as ADET, sum(vadelitutar) as TGENEL") +
              where + QStringLiteral(" and odemedurumu = :portfoy group by 1 order by 1"),
          monthly},
         {{QStringLiteral("AYLAR"), QStringLiteral("AYLAR")},
          {QStringLiteral("TGENEL"), QStringLiteral("TOPLAM TUTAR")},
          {QStringLiteral("ADET"), cheque ? QStringLiteral("Ç.SAYISI") : QStringLiteral("S.SAYISI")}}},
    };
}

QString PaperAnalyses::emptyText(PaperType type)
{
    return type == PaperType::Cheque
               ? QStringLiteral("<Hiç Kayıt Yok. ÇEKLERE HIZLI BAKIŞı kullanarak Listeleme Yapabilirsiniz.>")
               : QStringLiteral("<Hiç Kayıt Yok. SENETLERE HIZLI BAKIŞı kullanarak Listeleme Yapabilirsiniz.>");
}

}  // namespace nor::portfolio
