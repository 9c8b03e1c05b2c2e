#include "invoicesearch.h"

#include "sqltext.h"

namespace nor::invoicing {

const QString InvoiceSearch::kQuickSale = QStringLiteral("HIZLI SATIŞ");
const QString InvoiceSearch::kUnknownColumn = QStringLiteral("Bu Alanda Arama Yapılamaz");

namespace {

InvoiceSearchStatement companyList(const QString& company, bool quickSale, const QString& order)
{
    InvoiceSearchStatement s;
    s.sql = QStringLiteral("select * from fatura where sirketkodu = :sirketkodu");
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    if (quickSale) {
        s.sql += QStringLiteral(" and aciklama = :aciklama");
        s.params.insert(QStringLiteral("aciklama"), InvoiceSearch::kQuickSale);
    }
    s.sql += QStringLiteral(" order by ") + order;
    return s;
}

QString checked(const QString& column)
{
    const std::optional<QString> c = InvoiceSearch::column(column);
    if (!c) throw InvoiceSearchError(InvoiceSearch::kUnknownColumn);
    return *c;
}

}  // namespace

const QStringList& InvoiceSearch::searchColumns()
{
    static const QStringList columns{QStringLiteral("Faturano"),       QStringLiteral("Faturatarihi"),
                                     QStringLiteral("Carikod"),        QStringLiteral("Cariunvan"),
                                     QStringLiteral("Cariadres"),      QStringLiteral("Kayitno"),
                                     QStringLiteral("Faturaturu"),     QStringLiteral("Irsaliyeo"),
                                     QStringLiteral("Irsaliyetarihi"), QStringLiteral("Aciklama"),
                                     QStringLiteral("Ozelkod"),        QStringLiteral("Iskontoorani"),
                                     QStringLiteral("Iskontotutari"),  QStringLiteral("Kdvorani"),
                                     QStringLiteral("Kdvtutari"),      QStringLiteral("Malzemetutari"),
                                     QStringLiteral("Geneltoplam"),    QStringLiteral("Acikkapali"),
                                     QStringLiteral("faturadurumu"),   QStringLiteral("Degistirmetarihi"),
                                     QStringLiteral("Vdairesi"),       QStringLiteral("Vno"),
                                     QStringLiteral("Odemesekli"),     QStringLiteral("Fozelgrubu"),
                                     QStringLiteral("Satistemsilcisi")};
    return columns;
}

const QStringList& InvoiceSearch::gridColumns()
{
    static const QStringList columns{
        QStringLiteral("FATURATURU"),      QStringLiteral("FATURANO"),       QStringLiteral("FATURATARIHI"),
        QStringLiteral("CARIKOD"),         QStringLiteral("CARIUNVAN"),      QStringLiteral("GENELTOPLAM"),
        QStringLiteral("IRSALIYEO"),       QStringLiteral("IRSALIYETARIHI"), QStringLiteral("ACIKKAPALI"),
        QStringLiteral("CARIADRES"),       QStringLiteral("FATURADURUMU"),   QStringLiteral("ACIKLAMA"),
        QStringLiteral("KDVORANI"),        QStringLiteral("KAYITNO"),        QStringLiteral("ODEMESEKLI"),
        QStringLiteral("SATISTEMSILCISI"), QStringLiteral("FOZELGRUBU")};
    return columns;
}

std::optional<QString> InvoiceSearch::column(const QString& text)
{
    const QString t = text.trimmed();
    for (const QStringList* list : {&searchColumns(), &gridColumns()})
        for (const QString& c : *list)
            if (c.compare(t, Qt::CaseInsensitive) == 0) return c.toUpper();
    return std::nullopt;
}

InvoiceSearchStatement InvoiceSearch::listing(const QString& company, bool quickSale)
{
    return companyList(company, quickSale, QStringLiteral("fatura.kayitno desc"));
}

InvoiceSearchStatement InvoiceSearch::search(const QString& company, const QString& column, const QString& text,
                                             bool contains)
{
    const QString c = checked(column);
    InvoiceSearchStatement s;
    // The typed text is a bound pattern; its own "%" and "_" match themselves.
    s.sql = QStringLiteral("select * from fatura where ") + c +
            QStringLiteral(" like upper(:desen) escape '\\' and sirketkodu = :sirketkodu order by fatura.kayitno desc");
    s.params.insert(QStringLiteral("desen"),
                    shell::likePattern(text, contains ? shell::Match::Contains : shell::Match::BeginsWith));
    s.params.insert(QStringLiteral("sirketkodu"), shell::sqlValue(company));
    return s;
}

InvoiceSearchStatement InvoiceSearch::sorted(const QString& company, bool quickSale, const QString& column)
{
    return companyList(company, quickSale, QStringLiteral("fatura.") + checked(column));
}

}  // namespace nor::invoicing
