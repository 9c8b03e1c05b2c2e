/*
 * Reads one company's figures for the analysis windows: ledger sums per transaction kind, a fixed
 * table of cheque or note totals, and free groupings of the same papers. Each reading method first
 * makes sure the transaction is active, then runs a single statement bound to the company given at
 * construction. The table kRows drives both the SQL and the captions, so its order ties together
 * the sums papers() selects, the columns it reads back and the list captions() returns. Cheques
 * and notes share the code; only the table, the kind column and some conditions differ.
 */
#include "analyses.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

namespace nor::admin {

namespace {

// The lira of the ledger and the portfolios, before and after the 2009 rename.
const QString kLira = QStringLiteral("PARABIRIMI in ('TL', 'YTL')");

// A row's condition over the paper table (fixed text; its values are the bound names below).
struct RowCondition {
    const char* chequeCaption;
    const char* noteCaption;
    const char* cheque;  ///< the cheque row's condition, beyond the paper kind
    const char* note;    ///< the note row's
};
// A new row needs no other change as long as its conditions use names listed in boundWords(). "1 =
// 1" leaves the paper kind as the only condition, and a null condition sends the row to the
// special case in papers().
const RowCondition kRows[] = {
    {"Kestiği Çek Tutarı :", "Kestiği Senet Tutarı :", "KENDICIRO = :kendi", "1 = 1"},
    {"Ciroladığı Çek Tutarı :", "Ciroladığı Senet Tutarı :", "KENDICIRO = :ciro_mark", "1 = 1"},
    {"İade Çek Tutarı :", "İade Senet Tutarı :", "ODEMEDURUMU = :iade", "ODEMEDURUMU in (:iade, :portiade)"},
    {"Tahsil Edilen Çek Tutarı :", "Tahsil Edilen Senet Tutarı :", "ODEMEDURUMU in (:tahsil, :bankatah)",
     "ODEMEDURUMU in (:tahsil, :bankatah)"},
    {"Takastaki  Çek Tutarı :", "Bankadaki  Senet Tutarı :", "ODEMEDURUMU = :banka", "ODEMEDURUMU = :banka"},
    {"Portföydeki  Çek Tutarı :", "Portföydeki  Senet Tutarı :", "ODEMEDURUMU = :portfoy", "ODEMEDURUMU = :portfoy"},
    {"Cirolanan Çek Tutarı :", "Cirolanan Senet Tutarı :", "ODEMEDURUMU = :ciro and CIKISTURU = :ciro",
     "ODEMEDURUMU = :ciro and CIKISTURU = :ciro"},
    // Handled apart: both columns are customers' papers (see papers()).
    {"Müşteri Çek Tutarı :", "Müşteri Senet Tutarı :", nullptr, nullptr},
    {"Kredi Çek Tutarı :", "Kredi Senet Tutarı :", "ODEMEDURUMU = :kredi and CIKISTURU = :kredi",
     "ODEMEDURUMU = :teminat and CIKISTURU = :teminat"},
};

// The keys are upper case because papers() looks them up by the names Query::parameterNames()
// reports, which it also compares with "SIRKET". A name used in kRows but absent here would be
// bound to an empty string and match no intended paper. CIRO_MARK and CIRO are separate since the
// columns spell the word differently: "Ciro" in KENDICIRO, "CİRO" in ODEMEDURUMU and CIKISTURU.
const QHash<QString, QString>& boundWords()
{
    static const QHash<QString, QString> words{{QStringLiteral("FIRMA"), QStringLiteral("FİRMA")},
                                               {QStringLiteral("MUSTERI"), QStringLiteral("MÜŞTERİ")},
                                               {QStringLiteral("KENDI"), QStringLiteral("Kendi")},
                                               {QStringLiteral("CIRO_MARK"), QStringLiteral("Ciro")},
                                               {QStringLiteral("IADE"), QStringLiteral("İADE")},
                                               {QStringLiteral("PORTIADE"), QStringLiteral("PORT.İADE")},
                                               {QStringLiteral("TAHSIL"), QStringLiteral("TAHSİL")},
                                               {QStringLiteral("BANKATAH"), QStringLiteral("BANKA TAH.")},
                                               {QStringLiteral("BANKA"), QStringLiteral("BANKA")},
                                               {QStringLiteral("PORTFOY"), QStringLiteral("PORTFÖY")},
                                               {QStringLiteral("CIRO"), QStringLiteral("CİRO")},
                                               {QStringLiteral("KREDI"), QStringLiteral("KREDİ")},
                                               {QStringLiteral("TEMINAT"), QStringLiteral("TEMİNAT")}};
    return words;
}

QString table(Analyses::Paper paper)
{
    return paper == Analyses::Paper::Cheque ? QStringLiteral("CEKLER") : QStringLiteral("SENETLER");
}

// The other columns the queries use have the same names in both tables, so swapping this one and
// the table is enough to serve both papers.
QString kindColumn(Analyses::Paper paper)
{
    return paper == Analyses::Paper::Cheque ? QStringLiteral("CEKTURU") : QStringLiteral("SENETTURU");
}

}  // namespace

Analyses::Analyses(Database& db, Transaction& tr, QString company) : m_db(db), m_tr(tr), m_company(std::move(company))
{}

QHash<QString, PositionFigures::Side> Analyses::ledger() const
{
    m_tr.ensureActive();
    Query q(m_db, m_tr);
    q.prepare(
        QStringLiteral("select ISLEMTURU, sum(BORC), sum(ALACAK) from CARI_HAREKET where SIRKETKODU = :sirket and ") +
        kLira + QStringLiteral(" group by ISLEMTURU"));
    q.bind(QStringLiteral("sirket"), m_company);
    q.execute();
    QHash<QString, PositionFigures::Side> out;
    while (q.next()) {
        // Adding instead of assigning matters when two groups end up under one key: a null
        // ISLEMTURU and an empty one both read as "", so debits of 100 and 50 give 150 rather than
        // the later value.
        PositionFigures::Side& s = out[q.value(0).toString()];
        s.debit += q.value(1).toDouble();
        s.credit += q.value(2).toDouble();
    }
    return out;
}

QList<Analyses::PaperRow> Analyses::papers(Paper paper) const
{
    m_tr.ensureActive();
    const QString kind = kindColumn(paper);
    // Every row's two columns as conditional sums of one pass over the company's lira papers.
    QStringList sums;
    for (const RowCondition& row : kRows) {
        const char* condition = paper == Paper::Cheque ? row.cheque : row.note;
        // For this row the two columns are not split by kind. The first sums the customers' papers
        // that went out by endorsement, and the second only those among them that came back, so it
        // is a part of the first and not an addition to it.
        if (!condition) {
            const QString customers = kind + QStringLiteral(" = :musteri and CIKISTURU = :ciro");
            sums << QStringLiteral("sum(case when %1 then VADELITUTAR end)").arg(customers)
                 << QStringLiteral("sum(case when %1 and ODEMEDURUMU in (:iade, :portiade) then VADELITUTAR end)")
                        .arg(customers);
            continue;
        }
        // The firm's papers come first and the customers' second, matching own and customer when
        // the result is read. The brackets keep a condition containing "or" from escaping the kind
        // test.
        for (const char* type : {":firma", ":musteri"})
            sums << QStringLiteral("sum(case when %1 = %2 and (%3) then VADELITUTAR end)")
                        .arg(kind, QLatin1String(type), QString::fromLatin1(condition));
    }
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" from ") + table(paper) +
              QStringLiteral(" where SIRKETKODU = :sirket and ") + kLira);
    // Only names present in this statement are bound, because the two papers differ: :teminat
    // occurs for notes alone, :kredi and :kendi for cheques alone.
    for (const QString& name : q.parameterNames())
        q.bind(name, name == QLatin1String("SIRKET") ? m_company : boundWords().value(name));
    q.execute();
    QList<PaperRow> out;
    const bool any = q.next();
    int column = 0;
    for (const RowCondition& row : kRows) {
        PaperRow r;
        r.caption = QString::fromUtf8(paper == Paper::Cheque ? row.chequeCaption : row.noteCaption);
        // A sum over no matching papers is null and reads as 0, so a company without papers still
        // gets every caption.
        if (any) {
            r.own = q.value(column).toDouble();
            r.customer = q.value(column + 1).toDouble();
        }
        // Each row owns two columns, whether special or not: the eighth row, index 7, reads
        // columns 14 and 15. The select list must keep adding exactly two sums per row, or all
        // later figures shift.
        column += 2;
        out << r;
    }
    return out;
}

QList<Analyses::Group> Analyses::groups(Paper paper, Grouping by) const
{
    m_tr.ensureActive();
    // The column and table come from fixed choices and can be placed in the SQL text; the company
    // is still bound as a value. Unlike papers(), this query has no currency condition, so its
    // sums cover papers of every currency.
    const QString column = by == Grouping::Kind   ? kindColumn(paper)
                           : by == Grouping::Exit ? QStringLiteral("CIKISTURU")
                                                  : QStringLiteral("ODEMEDURUMU");
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral("select %1, count(*), sum(VADELITUTAR) from %2 where SIRKETKODU = :sirket group by %1")
                  .arg(column, table(paper)));
    q.bind(QStringLiteral("sirket"), m_company);
    q.execute();
    QList<Group> out;
    while (q.next()) out << Group{q.value(0).toString(), q.value(1).toInt(), q.value(2).toDouble()};
    return out;
}

QStringList Analyses::captions(Paper paper)
{
    QStringList out;
    // Same order as the rows of papers(), so the caption at an index belongs to the figures at
    // that index, and it is available without a query.
    for (const RowCondition& row : kRows)
        out << QString::fromUtf8(paper == Paper::Cheque ? row.chequeCaption : row.noteCaption);
    return out;
}

// Must follow the column choice in groups(): only the status heading depends on the paper, while
// the other two are shared.
QString Analyses::groupHeading(Paper paper, Grouping by)
{
    if (by == Grouping::Kind) return QStringLiteral("GİRİŞ TÜRÜ");
    if (by == Grouping::Exit) return QStringLiteral("ÇIKIŞ TÜRÜ");
    return paper == Paper::Cheque ? QStringLiteral("ÇEK DURUMU") : QStringLiteral("SENET DURUMU");
}

}  // namespace nor::admin
