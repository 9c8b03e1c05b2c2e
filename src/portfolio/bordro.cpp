/*
 * Keeps the rows of one bordro, the VADEHAREKET rows that share a company and a number, and works
 * on them as a set. Rows come in from cheques and notes in the portfolio through add(), or by hand
 * through addManual() followed by setCell() with the key it returned. The list, the averages and
 * the print read those same rows, and handOver() goes back from the rows to the papers themselves
 * to endorse them or give them to a bank. Nothing is cached between calls: each one queries the
 * table again within the transaction given to the constructor.
 */
#include "bordro.h"

#include "database.h"
#include "dataset.h"
#include "dateinput.h"
#include "displayformat.h"
#include "listmoney.h"
#include "moneycards.h"
#include "moneycolumns.h"
#include "moneyprints.h"
#include "paperstore.h"
#include "portfoliowords.h"
#include "query.h"
#include "sqltext.h"
#include "unitofwork.h"

#include <QDateTime>

namespace nor::portfolio {

// Stored in ISLEMTURU by add() and searched for by handOver(); with a changed value, rows already
// stored would no longer be found as papers.
const QString Bordro::kCheque = QStringLiteral("CEK");
const QString Bordro::kNote = QStringLiteral("SENET");
const QString Bordro::kTwice = QStringLiteral("Daha Önceden Secmişsiniz. İki Kere Secemezsiniz");
const QString Bordro::kNoParty = QStringLiteral("Çıkış Yapacağınız Carı Kartı Secmelisiniz");
const QString Bordro::kPrintLayout = QStringLiteral("senetvadebodrosu.frf");
const QString Bordro::kManualNumber = QStringLiteral("300-999");

namespace {

// The columns of a hand-entered row and their widths (0: not text).
struct ManualColumn {
    const char* name;
    int width;
};
constexpr ManualColumn kManualColumns[] = {{"CARIKOD", 10},   {"CARIUNVAN", 60}, {"ISLEMTURU", 15}, {"ISLEMTARIHI", 0},
                                           {"VADETARIHI", 0}, {"BORC", 0},       {"ALACAK", 0},     {"EVRAKNO", 15},
                                           {"ACIKLAMA", 150}, {"PARABIRIMI", 5}};

}  // namespace

QString Bordro::numberAt(const QTime& time)
{
    return QStringLiteral("30.12.1899 ") + time.toString(QStringLiteral("HH:mm:ss"));
}

// The connection's number, which the Firebird server gives, keeps apart two sessions that start in
// the same second: 14:05:09 on connection 57 gives "30.12.1899 14:05:09 /57".
QString Bordro::sessionNumber(Database& db, Transaction& tr, const QTime& time)
{
    const qint64 connection =
        Query::scalar(db, tr, QStringLiteral("select current_connection from rdb$database")).toLongLong();
    return numberAt(time) + QStringLiteral(" /") + QString::number(connection);
}

Bordro::Bordro(Database& db, Transaction& tr, QString company, QString number)
    : m_db(db), m_tr(tr), m_company(std::move(company)), m_number(std::move(number))
{}

// The shared tail of the statements here: callers put "select ..." or "delete" before it and may
// append " and ..." conditions, so it must begin with a space and end inside the where clause.
// Both conditions matter, as clear() deletes whatever this selects.
columns::ListStatement Bordro::from() const
{
    return {QStringLiteral(" from VADEHAREKET where SIRKETKODU = :sirketkodu and BODRONO = :bodrono"),
            {{QStringLiteral("sirketkodu"), shell::sqlValue(m_company)},
             {QStringLiteral("bodrono"), shell::sqlValue(m_number)}}};
}

// Returns the text to show when the paper is refused, or nothing once the row is written. The
// refusals come before the unit of work, so a refused paper leaves the table untouched.
std::optional<QString> Bordro::add(const Paper& p)
{
    const bool cheque = p.isCheque();
    if (p.odemedurumu != words::kPortfoy)
        return cheque ? QStringLiteral("Yanlızca PORTFÖYDEKİ ÇEKLERİ Çıkış Yapabilisiniz")
                      : QStringLiteral("Yanlızca PORTFÖYDEKİ SENETLERİ Çıkış Yapabilisiniz");
    // Holds for notes only, and only when the whole description equals this text; a cheque with
    // the same description is taken.
    if (!cheque && p.aciklama == QStringLiteral("ÇIKIŞ İŞLEMİ YAPILMAYACAK"))
        return QStringLiteral(
            "Senet Acıklamasında ÇIKIŞ İŞLEMİ YAPILMAYACAK Yazıyor. Bu Senedin Çıkışını Yapamaz siniz");
    // The paper's KAYITNO is stored as text in EVRAKNO, and handOver() turns it back into a number
    // to find the paper. The check for a second entry compares the kind as well, so cheque 12 and
    // note 12 can stand in one bordro, but cheque 12 only once.
    const QString kind = cheque ? kCheque : kNote;
    const QString evrakno = QString::number(p.kayitno);
    columns::ListStatement twice = from();
    twice.params.insert(QStringLiteral("evrakno"), evrakno);
    twice.params.insert(QStringLiteral("islemturu"), kind);
    if (Query::scalar(m_db, m_tr,
                      QStringLiteral("select count(*)") + twice.sql +
                          QStringLiteral(" and EVRAKNO = :evrakno and ISLEMTURU = :islemturu"),
                      twice.params)
            .toLongLong() > 0)
        return kTwice;
    UnitOfWork work(m_tr);
    Query q(m_db, m_tr);
    q.prepare(QStringLiteral(
        "insert into VADEHAREKET (KAYITNO, CARIKOD, CARIUNVAN, EVRAKNO, ISLEMTARIHI, ISLEMTURU, ACIKLAMA, BORC, "
        "ALACAK, VADETARIHI, SIRKETKODU, PARABIRIMI, BODRONO, KUR) values (:kayitno, :carikod, :cariunvan, :evrakno, "
        ":islemtarihi, :islemturu, :aciklama, 0, :alacak, :vadetarihi, :sirketkodu, :parabirimi, :bodrono, :kur)"));
    q.bind(QStringLiteral("kayitno"), m_db.genId(m_tr, QStringLiteral("AUTOINCVADEHAREKETI")));
    q.bind(QStringLiteral("carikod"), shell::sqlValue(p.giriscarikodu, 10));
    q.bind(QStringLiteral("cariunvan"), shell::sqlValue(p.giriscariunvan, 60));
    q.bind(QStringLiteral("evrakno"), evrakno);
    // An invalid date is written as NULL.
    q.bind(QStringLiteral("islemtarihi"), p.islemtarihi.isValid() ? QVariant(p.islemtarihi) : QVariant());
    q.bind(QStringLiteral("islemturu"), kind);
    q.bind(QStringLiteral("aciklama"), shell::sqlValue(p.aciklama, 150));
    q.bind(QStringLiteral("alacak"), p.vadelitutar);
    q.bind(QStringLiteral("vadetarihi"), p.tarihi.isValid() ? QVariant(p.tarihi) : QVariant());
    q.bind(QStringLiteral("sirketkodu"), shell::sqlValue(m_company));
    q.bind(QStringLiteral("parabirimi"), shell::sqlValue(p.parabirimi, 5));
    q.bind(QStringLiteral("bodrono"), shell::sqlValue(m_number));
    // The paper's rate of its own currency: the averages weigh it by its TL value.
    const QString currency = MoneyColumns::currencyOf(p.parabirimi);
    std::optional<double> rate;
    if (currency == QLatin1String("USD")) rate = p.usdkuru;
    if (currency == QLatin1String("EURO")) rate = p.eurokuru;
    // A paper in any currency but USD or EURO gets a NULL KUR.
    q.bind(QStringLiteral("kur"), rate ? QVariant(*rate) : QVariant());
    q.execute();
    work.commit();
    return std::nullopt;
}

// KAYITNO is selected last because remove() and setCell() need it as the row's key; ordering by it
// gives the order in which the generator numbered the rows.
columns::ListStatement Bordro::list() const
{
    const columns::ListStatement f = from();
    return {QStringLiteral("select CARIKOD, CARIUNVAN, ISLEMTURU, ISLEMTARIHI, VADETARIHI, BORC, ALACAK, EVRAKNO, "
                           "ACIKLAMA, PARABIRIMI, KAYITNO") +
                f.sql + QStringLiteral(" order by KAYITNO"),
            f.params};
}

int Bordro::count()
{
    const columns::ListStatement f = from();
    return Query::scalar(m_db, m_tr, QStringLiteral("select count(*)") + f.sql, f.params).toInt();
}

// The company and number stay in the condition beside the key, so a key from another bordro
// deletes nothing.
void Bordro::remove(qint64 kayitno)
{
    columns::ListStatement f = from();
    f.params.insert(QStringLiteral("kayitno"), kayitno);
    UnitOfWork work(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete") + f.sql + QStringLiteral(" and KAYITNO = :kayitno"), f.params);
    work.commit();
}

void Bordro::clear()
{
    const columns::ListStatement f = from();
    UnitOfWork work(m_tr);
    Query::exec(m_db, m_tr, QStringLiteral("delete") + f.sql, f.params);
    work.commit();
}

DueDateAverages Bordro::figures(const QDate& reference)
{
    return DueDateAverage::aggregate(m_db, m_tr, from(), reference, rate());
}

// Built from the same rows and the same rate() as figures(), so the weights belong to the averages
// shown. Only the statement is returned; running it is left to the caller.
columns::ListStatement Bordro::weights(const QDate& reference) const
{
    return DueDateAverage::weightsOver(from(), reference, QStringLiteral("BODRONO"), QStringLiteral("KAYITNO"), rate());
}

QString Bordro::rate()
{
    // A row taken from a paper keeps the paper's rate; a hand-entered row is in TL.
    return DueDateAverage::tlRate(QStringLiteral("PARABIRIMI"), QStringLiteral("KUR"));
}

// Taken from the table setCell() checks against, so a column offered here is one it accepts.
const QStringList& Bordro::manualColumns()
{
    static const QStringList columns = [] {
        QStringList out;
        for (const ManualColumn& c : kManualColumns) out << QString::fromLatin1(c.name);
        return out;
    }();
    return columns;
}

// Writes a placeholder row, both dates at today's midnight and both amounts 0, for setCell() to
// fill in. Its ISLEMTURU 'CH' is neither of the paper kinds, so handOver() passes the row by
// unless that cell is changed to one of them.
qint64 Bordro::addManual(const QDate& today)
{
    UnitOfWork work(m_tr);
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCVADEHAREKETI"));
    const QDateTime day(today, QTime(0, 0));
    Query::exec(
        m_db, m_tr,
        QStringLiteral("insert into VADEHAREKET (KAYITNO, CARIKOD, CARIUNVAN, EVRAKNO, ISLEMTARIHI, ISLEMTURU, "
                       "ACIKLAMA, BORC, ALACAK, VADETARIHI, SIRKETKODU, PARABIRIMI, BODRONO) values (:kayitno, "
                       "'300', 'DENEME VADE', '000', :gun, 'CH', '', 0, 0, :gun, :sirketkodu, 'YTL', :bodrono)"),
        {{QStringLiteral("kayitno"), key},
         {QStringLiteral("gun"), day},
         {QStringLiteral("sirketkodu"), shell::sqlValue(m_company)},
         {QStringLiteral("bodrono"), shell::sqlValue(m_number)}});
    work.commit();
    return key;
}

// Returns the refusal to show, or nothing once the update has run. Checks depend on the column:
// dates and figures are parsed, the rest is measured against its width.
std::optional<QString> Bordro::setCell(qint64 kayitno, const QString& column, const QString& text)
{
    // The column's name reaches the statement only from the fixed list.
    const ManualColumn* found = nullptr;
    for (const ManualColumn& c : kManualColumns)
        if (column.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) found = &c;
    if (!found) return QStringLiteral("Bu alan değiştirilemez");
    // A column name cannot be a bound parameter, so it is put into the SQL text; the table's own
    // spelling is used, never the caller's.
    const QString name = QString::fromLatin1(found->name);
    QVariant value;
    if (name == QLatin1String("ISLEMTARIHI") || name == QLatin1String("VADETARIHI")) {
        const shell::DateInput d = shell::DateInput::parse(text.trimmed());
        if (d.kind == shell::DateInput::Kind::Invalid) return displayformat::kInvalidDate;
        // Input that is neither invalid nor a date leaves the value null, which clears the stored
        // date.
        if (d.kind == shell::DateInput::Kind::Date) value = QDateTime(d.date, QTime(0, 0));
    } else if (name == QLatin1String("BORC") || name == QLatin1String("ALACAK")) {
        bool ok = true;
        // A blank figure counts as 0 rather than as an invalid number.
        const double n = text.trimmed().isEmpty() ? 0.0 : displayformat::parseNumber(text, &ok);
        if (!ok) return displayformat::kInvalidNumber;
        value = n;
    } else {
        // A text longer than its column is refused, not cut.
        if (text.size() > found->width)
            return name + QStringLiteral(" En Fazla %1 Karakter Olabilir").arg(found->width);
        value = shell::sqlValue(text);
    }
    columns::ListStatement f = from();
    f.params.insert(QStringLiteral("kayitno"), kayitno);
    f.params.insert(QStringLiteral("deger"), value);
    UnitOfWork work(m_tr);
    Query::exec(m_db, m_tr,
                QStringLiteral("update VADEHAREKET set %1 = :deger where SIRKETKODU = :sirketkodu and BODRONO = "
                               ":bodrono and KAYITNO = :kayitno")
                    .arg(name),
                f.params);
    work.commit();
    return std::nullopt;
}

// Hands over the papers of one type, in row order, and reports three outcomes: handed counts
// successes, skipped lists papers passed over, and stoppedBy holds what ended the run. With five
// papers, the second locked and the fourth refused by the rules, handed is 2, skipped has one line
// and the fifth is not tried. The bordro's rows stay in place whatever the outcome.
BordroHandOver Bordro::handOver(PaperRules& rules, PaperType type, const ExitParty& party, bool toBank)
{
    BordroHandOver out;
    if (party.code.trimmed().isEmpty()) {
        out.stoppedBy = kNoParty;
        return out;
    }
    columns::ListStatement f = from();
    f.params.insert(QStringLiteral("islemturu"), type == PaperType::Cheque ? kCheque : kNote);
    // The rows are read into a list first, so the query is finished before the rules start
    // changing papers.
    QList<QPair<qint64, QString>> papers;
    {
        Query q(m_db, m_tr);
        q.prepare(QStringLiteral("select EVRAKNO, CARIUNVAN") + f.sql +
                  QStringLiteral(" and ISLEMTURU = :islemturu order by KAYITNO"));
        q.bindAll(f.params);
        q.execute();
        while (q.next()) papers.append({q.value(0).toString().toLongLong(), q.value(1).toString()});
    }
    PaperStore store(m_db, m_tr, type);
    const QString noun = type == PaperType::Cheque ? QStringLiteral("Çek") : QStringLiteral("Senet");
    for (const auto& [key, title] : papers) {
        const QString which = QStringLiteral("%1 %2 (%3)").arg(noun).arg(key).arg(title);
        // The paper is read afresh, since its state may have changed after add() took it; the row
        // itself holds neither its status nor its lock.
        const std::optional<Paper> p = store.read(m_company, key);
        if (!p) {
            out.skipped << which + QStringLiteral(": bulunamadı");
            continue;
        }
        if (p->odemedurumu != words::kPortfoy) {
            out.skipped << which + QStringLiteral(": portföyde değil (") + p->odemedurumu + QLatin1Char(')');
            continue;
        }
        if (p->kilit == words::kYes) {
            out.skipped << which + QStringLiteral(": kayıt kilitli");
            continue;
        }
        try {
            if (toBank)
                (void)rules.giveToBank(key, party);
            else
                (void)rules.endorse(key, party);
            // Counted only when the rules did not throw. A refusal ends the loop, but papers
            // handed over before it remain counted.
            ++out.handed;
        } catch (const cashbank::MoneyRefusal& refusal) {
            out.stoppedBy = which + QStringLiteral(": ") + refusal.message();
            break;
        }
    }
    return out;
}

std::unique_ptr<cashbank::MoneyPrint> Bordro::print(const QString& programFolder, const BordroPrintTexts& t) const
{
    auto print = std::make_unique<cashbank::MoneyPrint>();
    print->report.load(cashbank::MoneyPrints::layoutPath(programFolder, kPrintLayout));
    // The dataset is kept in the returned print beside the report that reads it, so the two stay
    // together for as long as the caller holds the print.
    print->list = std::make_unique<Dataset>(m_db, m_tr);
    list().openIn(*print->list);
    print->list->fetchAll();
    print->report.setDataset(QStringLiteral("qry_vadehareket"), *print->list);
    // The papers' amounts add up per currency, as the window's boxes show them.
    print->report.setMoneyColumns(QStringLiteral("qry_vadehareket"), shell::tableMoney(QStringLiteral("VADEHAREKET")));
    // A layout without one of these objects prints without it.
    print->report.setObjectText(QStringLiteral("Mm_cikiscarikod"), t.cikiscarikod);
    print->report.setObjectText(QStringLiteral("Mm_cikiscariunvan"), t.cikiscariunvan);
    print->report.setObjectText(QStringLiteral("mm_tutar"), t.tutar);
    print->report.setObjectText(QStringLiteral("mm_vade"), t.vade);
    print->report.setObjectText(QStringLiteral("mm_gun"), t.gun);
    print->report.setObjectText(QStringLiteral("mm_kayitsayisi"), t.kayitsayisi);
    return print;
}

}  // namespace nor::portfolio
