/*
 * Copies contract rows between companies inside the database, with one insert-select, so no row's
 * values pass through the program. copyStatement() builds the SQL from two fixed column lists, and
 * copy() prepares it on first use, then only binds new values for each contract. removeCompany()
 * empties a company and works independently of that statement; when the target is to be cleared,
 * it has to run before the first copy, since it would delete the copies too. Neither method
 * commits: the transaction belongs to the caller.
 */
#include "contractcopy.h"

#include "database.h"
#include "query.h"
#include "transaction.h"

#include <QStringList>

namespace nor::contracts {

namespace {

// The columns a copy carries: texts and dates as they stand, numbers with an empty one as 0.
const char* const kCopied[] = {"CARIKOD",
                               "CARIUNVAN",
                               "SOZLESMENO",
                               "SOZLESMETARIHI",
                               "TESISATNO",
                               "ADRES",
                               "TEL1",
                               "CEPTEL",
                               "TCKIMLIKNO",
                               "SENETLER",
                               "ISEBASLAMATARIHI",
                               "KOMBI",
                               "CIHAZMARKASI",
                               "DVANA",
                               "RVANA",
                               "SALON",
                               "OTURMAODASI",
                               "YATAKODASI",
                               "COCUKODASI",
                               "MUTFAK",
                               "BANYO",
                               "ANTRE",
                               "HAVLUPAN",
                               "RADYATORMARKASI",
                               "USTAKODU",
                               "YAPANUSTA",
                               "KOLONUSTAKODU",
                               "KOLONUSTAADI",
                               "KOLONHAKEDIS",
                               "KATKALORIFERI",
                               "DAIREICI",
                               "KOMBIMONTAJ",
                               "RADYATORMONTAJI",
                               "TADILAT",
                               "SAYACDURUMU",
                               "ALARMCIHAZDURUMU",
                               "SELONOITVANADURUMU",
                               "REGULATORDURUMU",
                               "KOLON",
                               "SUTESISATI",
                               "DEPREMSENSORU",
                               "PLASTIKTESISATDURUMU",
                               "DAIREICIOLCUSU",
                               "SOBATESISATI",
                               "PROJECIZIMI",
                               "SUTESISATISEKLI",
                               "KALORIFERSEKLI",
                               "SENETSAYISI",
                               "BINANO",
                               "PROJENO",
                               "YETKILI",
                               "MUHENDISADI",
                               "PROJESORUMLUSU",
                               "SONUC",
                               "RADTOPLAMA",
                               "PROJEVERILDIMI",
                               "PROJEONAYI",
                               "GAZVERILDIMI",
                               "SOZLESMEDURUMU",
                               "ROLEVEDURUMU",
                               "SIGORTADURUMU",
                               "PROJECIZILDIMI",
                               "DEVREYEALMADURUMU",
                               "KONTROLYAPILDIMI",
                               "ROLEVETARIHI",
                               "PRJCIZTARIHI",
                               "PRJVERTARIHI",
                               "SOZYAPTARIHI",
                               "SIGYAPTARIHI",
                               "DEVREYEALMATARIHI",
                               "GAZACRANDTARIHI",
                               "PRJONAYTARIHI",
                               "KONTROLTARIHI",
                               "ISBITISTARIHI",
                               "KOLANBASTARIHI",
                               "KOLANBITTARIHI",
                               "GAZACMATARIHI"};
// Kept apart from the list above because these go through coalesce: a contract with no PESINAT
// arrives with 0 instead of null. A column in neither list, such as KAPORA or BAKIYE, is not
// carried over, so a new contract column that should travel must be added to one of them.
const char* const kNumbers[] = {"TOPLAMBEDEL", "PESINAT", "TOPLAMRADYOTOR"};

// Fills two lists in parallel, where the position ties a target column to its source expression;
// anything appended to one needs its partner in the other. Only fixed names are joined into the
// text, while the companies and the key stay bound parameters.
QString copyStatement(bool closeLedger)
{
    QStringList columns{QStringLiteral("KAYITNO"), QStringLiteral("SIRKETKODU"), QStringLiteral("CHATMA")};
    // The server draws the new key from the generator while inserting, so the caller never learns
    // it. The cast gives the parameter a type, which a bare parameter in a select list lacks.
    // Without closeLedger the mark is read from the source row like an ordinary column.
    QStringList values{QStringLiteral("gen_id(AUTOINCSOZLESME, 1)"), QStringLiteral("cast(:hedef as varchar(10))"),
                       closeLedger ? QStringLiteral("'H'") : QStringLiteral("CHATMA")};
    for (const char* c : kCopied) {
        columns << QLatin1String(c);
        values << QLatin1String(c);
    }
    for (const char* c : kNumbers) {
        columns << QLatin1String(c);
        values << QStringLiteral("coalesce(%1, 0)").arg(QLatin1String(c));
    }
    // Key and company must both match: a key that belongs to another company selects no row, so
    // nothing is inserted.
    return QStringLiteral("insert into SOZLESME (") + columns.join(QStringLiteral(", ")) + QStringLiteral(") select ") +
           values.join(QStringLiteral(", ")) + QStringLiteral(" from SOZLESME where KAYITNO = :k and SIRKETKODU = :s");
}

}  // namespace

ContractCopy::ContractCopy(Database& db, Transaction& tr, bool closeLedger)
    : m_db(db), m_tr(tr), m_closeLedger(closeLedger)
{}

// Defined here, where Query is a complete type; the header only declares it, and the unique_ptr
// could not delete it there.
ContractCopy::~ContractCopy() = default;

qint64 ContractCopy::removeCompany(const QVariant& company)
{
    return Query::exec(m_db, m_tr, QStringLiteral("delete from SOZLESME where SIRKETKODU = :h"),
                       {{QStringLiteral("h"), company}});
}

void ContractCopy::copy(qint64 key, const QVariant& source, const QVariant& target)
{
    // One prepared statement serves the whole run. That holds because the only thing that alters
    // its text, m_closeLedger, is fixed at construction.
    if (!m_copy) {
        m_copy = std::make_unique<Query>(m_db, m_tr);
        m_copy->prepare(copyStatement(m_closeLedger));
    }
    m_copy->bind(QStringLiteral("hedef"), target);
    m_copy->bind(QStringLiteral("k"), key);
    m_copy->bind(QStringLiteral("s"), source);
    // Zero rows copied is not reported: a key not found in the source company passes silently,
    // whereas removeCompany() returns its count.
    m_copy->execute();
}

}  // namespace nor::contracts
