/*
 * Splits a new contract's open price into monthly promissory notes and saves them as portfolio
 * papers. The work runs in three steps: decide whether notes are wanted, plan them in memory, then
 * write them. The first two are static and touch no database, so a refusal can stop the save
 * before anything is written. The caller has to check the plan's refusal, since the writing step
 * does not look at it.
 */
#include "contractnotes.h"

#include "paper.h"
#include "portfoliowords.h"

#include <cmath>

namespace nor::contracts {

using columns::RecordValues;

const QString ContractNotes::kCreated = QStringLiteral(
    "Bu Sözleşmeye Ait Senetler Otomatik Olarak Oluşturuldu.Senetleri Senet Modülünde Görebilir, Gerekirse "
    "Düzenleme ve Değiştirme İşlemi Yapabilirsiniz ");
const QString ContractNotes::kBadCount =
    QStringLiteral("Senet Sayısı sıfırdan büyük bir tam sayı olmalıdır. Sözleşme kaydedilmedi.");
const QString ContractNotes::kNothingLeft = QStringLiteral(
    "Sözleşme Bedeli Peşinattan büyük olmalıdır: senetlere bölünecek tutar kalmıyor. Sözleşme kaydedilmedi.");
const QString ContractNotes::kLinkKind = QStringLiteral("SÖZLEŞME");

namespace {

// A date may arrive as a plain date or as a date with time; both give the day. An empty value
// gives an invalid date, which the caller tests for.
QDate dayOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    return v.toDateTime().date();
}

double kurus(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

}  // namespace

// An empty price passes although a zero price does not: the plan then reads it as 0 and refuses
// with a message, where a zero price quietly makes no notes. A filled count of 0 likewise passes
// here and is refused by the plan.
bool ContractNotes::wanted(const QStringList& parameters, const RecordValues& contract)
{
    if (parameters.value(kSwitchRow - 1).trimmed() != QLatin1String("E")) return false;
    if (!dayOf(contract.values.value(QStringLiteral("SENETBASTARIHI"))).isValid()) return false;
    const QVariant price = contract.values.value(QStringLiteral("TOPLAMBEDEL"));
    if (!price.isNull() && price.toDouble() == 0.0) return false;
    return !contract.values.value(QStringLiteral("SENETSAYISI")).isNull();
}

NotePlan ContractNotes::plan(const RecordValues& contract)
{
    NotePlan out;
    const double count = contract.values.value(QStringLiteral("SENETSAYISI")).toDouble();
    // Refuses 0, negatives, fractions such as 2.5 and anything above 1000, which also keeps the
    // cast to int below within range.
    if (count < 1.0 || count != std::floor(count) || count > 1000.0) {
        out.refusal = kBadCount;
        return out;
    }
    const double price = contract.values.value(QStringLiteral("TOPLAMBEDEL")).toDouble();
    const double down = contract.values.value(QStringLiteral("PESINAT")).toDouble();
    const double open = kurus(price - down);
    if (open <= 0.0) {
        out.refusal = kNothingLeft;
        return out;
    }
    const int n = static_cast<int>(count);
    const QDate start = dayOf(contract.values.value(QStringLiteral("SENETBASTARIHI")));
    // Equal notes to the kuruş; the last one takes what rounding left, so the
    // notes add up to the open price exactly.
    const double each = std::floor(open / n * 100.0 + 1e-7) / 100.0;
    double given = 0.0;
    for (int i = 1; i <= n; ++i) {
        PlannedNote note;
        note.number = QString::number(n) + QLatin1Char('-') + QString::number(i);
        // Every due date counts from the start, so a short month does not
        // pull the later ones back: 31 Jan → 28/29 Feb → 31 Mar.
        note.due = start.addMonths(i);
        note.amount = i < n ? each : kurus(open - given);
        // Rounding the running sum at each step keeps binary error from building up and reaching
        // the last note.
        given = kurus(given + note.amount);
        out.notes << note;
    }
    return out;
}

ContractNotes::ContractNotes(Database& db, Transaction& tr, cashbank::MoneyContext context)
    : m_db(db), m_tr(tr), m_context(std::move(context))
{}

// Opens no unit of work and commits nothing, so the notes stand or fall with the caller's save.
// The contract's key must be set beforehand, as each note links to it. A refused plan holds no
// notes and gives an empty list.
QList<qint64> ContractNotes::write(const RecordValues& contract, const NotePlan& plan,
                                   portfolio::PendingBalances& pending)
{
    using portfolio::Paper;
    namespace words = portfolio::words;
    QList<qint64> keys;
    portfolio::PaperPosting posting(m_db, m_tr, m_context, portfolio::PaperType::Note);
    portfolio::PaperSaveOptions options;
    options.series = true;  // the account row only: nothing is collected yet
    options.pending = &pending;
    const QDateTime today(m_context.today, QTime(0, 0));
    for (const PlannedNote& planned : plan.notes) {
        Paper p;
        p.type = portfolio::PaperType::Note;
        p.giriscarikodu = contract.text(QStringLiteral("CARIKOD")).trimmed();
        p.giriscariunvan = contract.text(QStringLiteral("CARIUNVAN"));
        p.borclusu = p.giriscariunvan;
        p.tur = words::kMusteri;
        p.adres = contract.text(QStringLiteral("ADRES"));
        p.tel = contract.text(QStringLiteral("TEL1"));
        p.parabirimi = QStringLiteral("TL");
        // The note's amount goes into this field, while `tutar` stays 0 because nothing has been
        // paid.
        p.vadelitutar = planned.amount;
        p.ozelkod1 = contract.text(QStringLiteral("YETKILI"));
        p.islemtarihi = today;
        p.tutar = 0.0;
        p.tarihi = QDateTime(planned.due, QTime(0, 0));
        p.senetsayisi = planned.number;
        p.odemedurumu = words::kPortfoy;
        p.linkKayitno = static_cast<double>(contract.key);
        p.linkEvrakturu = kLinkKind;
        // The account row reads the note's description (none), a blank and the debtor.
        options.accountText = QLatin1Char(' ') + p.borclusu;
        // Keys are collected in the order of the plan, so the first key belongs to the first note
        // due.
        keys << posting.save(p, options).kayitno;
    }
    return keys;
}

}  // namespace nor::contracts
