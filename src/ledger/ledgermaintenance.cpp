/*
 * Runs the bulk commands that lock, delete, renumber and repair a company's voucher lines. A
 * command checks the user's right before it changes anything; locks, deletes, rounding and
 * renumberings also ask for a confirmation. The code here decides which lines are meant and in
 * what order they count, then leaves the writing to a VoucherWriter made for that one command. A
 * return of false means the command was refused or declined, true that the writer ran and the user
 * was told.
 */
#include "ledgermaintenance.h"

#include "database.h"
#include "journallines.h"
#include "messages.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"
#include "vouchernumbers.h"
#include "voucherwriter.h"

#include <QDateTime>
#include <QHash>

#include <algorithm>

namespace nor::ledger {
namespace {

const QString kDone = QStringLiteral("Tüm Kayıtlar Düzeltildi.");
const QString kFinished = QStringLiteral("İşlem Tamamlandı");
// A reference and not a copy: the order in which statics of different source files are initialised
// is not fixed, so a copy made here could be taken before the original has its text.
const QString& kMark = VoucherWriter::kRenumberMark;
using NumberColumn = VoucherWriter::NumberColumn;

bool isDigits(const QString& text)
{
    // Empty text counts as no number, and so does anything with a sign, a point or a letter, such
    // as "-5" or "12A".
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

/// Orders old numbers as numbers where they are numbers, after them as text.
bool numberBefore(const QString& a, const QString& b)
{
    const QString x = a.trimmed(), y = b.trimmed();
    const bool dx = isDigits(x), dy = isDigits(y);
    // With one number and one text, the number goes first: "900" comes before "A1".
    if (dx != dy) return dx;
    if (dx) {
        // Padding with zeros lets a text comparison give the numeric order without a conversion
        // that could overflow: "9" and "10" become "…09" and "…10".
        const QString px = x.rightJustified(20, QLatin1Char('0')), py = y.rightJustified(20, QLatin1Char('0'));
        if (px != py) return px < py;
    }
    // Reached by two texts, or by numbers of equal value written differently; "007" then comes
    // before "7", so the order stays definite.
    return x < y;
}

}  // namespace

const QString LedgerMaintenance::kJournalStart = QStringLiteral("İlk Yevmiye No");
const QString LedgerMaintenance::kVoucherStart = QStringLiteral("Fiş No Başlangıcı");
const QString LedgerMaintenance::kRefused = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz..(Yetki:EkIslemYap)");

LedgerMaintenance::LedgerMaintenance(Database& db, Transaction& tr, Messages& messages, QString company,
                                     shell::Rights rights)
    : m_db(db),
      m_tr(tr),
      m_messages(messages),
      m_company(shell::sqlValue(company).toString()),
      m_rights(std::move(rights))
{}

// Shows the refusal itself, so callers just return false and add no message.
bool LedgerMaintenance::allowed()
{
    if (m_rights.has(shell::Right::EKISLEMYAP)) return true;
    m_messages.warning(kRefused);
    return false;
}

// The right is tested first, so a user without it gets the refusal and not the question.
bool LedgerMaintenance::ask(const QString& question)
{
    return allowed() && m_messages.question(question);
}

VoucherWriter LedgerMaintenance::writer()
{
    return VoucherWriter(m_db, m_tr, {});
}

// Returns true whenever it returns, which lets the commands chain it behind ask() or allowed()
// with `&&`. If the write throws, the success message is not shown.
bool LedgerMaintenance::run(const std::function<void(VoucherWriter&)>& write, const QString& done)
{
    VoucherWriter w = writer();
    write(w);
    m_messages.information(done);
    return true;
}

bool LedgerMaintenance::lockPeriod(const LedgerCondition& listed)
{
    return ask(QStringLiteral("Kayıtlara Dönem Kapama İşlemi Yapmak İstiyormusunuz ? ")) &&
           run([&](VoucherWriter& w) { w.setPeriodLock(listed, true); },
               QStringLiteral("Tüm Kayıtlar Döneme Kapatıldı."));
}

bool LedgerMaintenance::unlockPeriod(const LedgerCondition& listed)
{
    return ask(QStringLiteral("Kayıtlara Dönemi Değişikliğe Açma İşlemi Yapmak İstiyormusunuz ? ")) &&
           run([&](VoucherWriter& w) { w.setPeriodLock(listed, false); },
               QStringLiteral("Tüm Kayıtlar Döneme Acıldı."));
}

bool LedgerMaintenance::deleteEmptyLines()
{
    if (!ask(QStringLiteral("Hesap Kodu ve Adı Boş Olan Kayıtları Silmek İstiyormusunuz ? "))) return false;
    writer().removeEmptyLines(m_company, true);
    m_messages.information(QStringLiteral("Kayıtlar Silindi "));
    return true;
}

bool LedgerMaintenance::deleteJournal(const QString& yevmiyeno)
{
    // A number that becomes null ends the command without a message, before the right is looked
    // at.
    const QVariant j = shell::sqlValue(yevmiyeno);
    if (j.isNull() || !allowed()) return false;
    // The lock is checked ahead of the question, so nobody confirms a delete that is then refused.
    // One locked line is enough to keep the whole journal.
    if (journalLocked(m_db, m_tr, m_company, j)) {
        m_messages.warning(kPeriodLocked);
        return false;
    }
    if (!m_messages.question(j.toString() + QStringLiteral(" Nolu Yevmiye Fişini Silmek İstiyormusunuz ? ")))
        return false;
    writer().removeJournal(m_company, j.toString());
    m_messages.information(QStringLiteral("Yevmiye Fiş Kaydı Silindi "));
    return true;
}

bool LedgerMaintenance::deleteLine(qint64 kayitno)
{
    if (!allowed()) return false;
    const QVariantHash key{{QStringLiteral("s"), m_company}, {QStringLiteral("k"), kayitno}};
    // Looks at the flag of this line alone; other locked lines of the same journal don't stop the
    // delete, unlike in deleteJournal().
    if (Query::scalar(m_db, m_tr,
                      QStringLiteral("select donemkilidi from gmuhasebe1 where sirketkodu = :s and kayitno = :k"), key)
            .toString() == QLatin1String("E")) {
        m_messages.warning(kPeriodLocked);
        return false;
    }
    if (!m_messages.question(QStringLiteral("Bu Kaydı Silmek İstiyormusunuz ? "))) return false;
    writer().removeLine(m_company, kayitno);
    m_messages.information(QStringLiteral(" Kayıt  Silindi "));
    return true;
}

bool LedgerMaintenance::roundAmounts()
{
    return ask(QStringLiteral("Kusuratları Düzeltmek İstiyormusunuz ? ")) &&
           run([&](VoucherWriter& w) { w.roundAmounts(m_company); },
               QStringLiteral("Tüm Kayıtlarda Kusurat Düzeltildi."));
}

namespace {

/// The listed lines' numbers in `column`, in list order (chunks of bound keys).
QList<std::pair<qint64, QString>> listedNumbers(Database& db, Transaction& tr, const QString& company,
                                                const QString& column, const QList<qint64>& keys)
{
    QHash<qint64, QString> found;
    // Bounds the number of markers in one statement: 1200 keys are read in three queries of 500,
    // 500 and 200.
    constexpr qsizetype kChunk = 500;
    for (qsizetype at = 0; at < keys.size(); at += kChunk) {
        const QList<qint64> part = keys.mid(at, kChunk);
        QStringList markers;
        QVariantHash params{{QStringLiteral("s"), company}};
        for (qsizetype i = 0; i < part.size(); ++i) {
            // The marker names start again at k0 in each chunk, which works because the parameters
            // and the query are made anew there. Text and values must use the same index.
            markers << QStringLiteral(":k%1").arg(i);
            params.insert(QStringLiteral("k%1").arg(i), part.at(i));
        }
        Query q(db, tr);
        q.prepare(QStringLiteral("select kayitno, %1 from gmuhasebe1 where sirketkodu = :s and kayitno in (%2)")
                      .arg(column, markers.join(QLatin1Char(','))));
        q.bindAll(params);
        q.execute();
        while (q.next()) found.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    }
    // The database may return the rows in any order, so the keys are walked again to restore the
    // list's order, which decides the new numbers. Keys that matched no line of the company are
    // dropped.
    QList<std::pair<qint64, QString>> out;
    for (qint64 k : keys)
        if (found.contains(k)) out.append({k, found.value(k)});
    return out;
}

}  // namespace

void LedgerMaintenance::renumberListed(NumberColumn column, const QList<qint64>& listedKeys, qint64 first)
{
    // The lines of one voucher keep one number; a line without a number is a voucher of its own.
    QHash<QString, QString> given;
    // With `first` 1 and the old numbers 5, 5, empty, 8, 5 the lines get 1, 1, 2, 3, 1: a known
    // number is looked up in `given`, an empty one uses up a number without being remembered.
    qint64 next = first;
    QList<std::pair<qint64, QString>> out;
    // The unit spans both the reading of the old numbers and the writing of the new ones; commit()
    // is reached only when neither threw.
    UnitOfWork unit(m_tr);
    for (const auto& [key, old] : listedNumbers(m_db, m_tr, m_company, VoucherWriter::columnName(column), listedKeys)) {
        QString number;
        if (old.isEmpty())
            number = QString::number(next++);
        else if (const auto it = given.constFind(old); it != given.constEnd())
            number = *it;
        else
            number = given[old] = QString::number(next++);
        out.append({key, number});
    }
    writer().setNumbers(m_company, column, out);
    unit.commit();
}

bool LedgerMaintenance::renumberJournals(const QList<qint64>& listedKeys, const QString& start)
{
    if (!ask(QStringLiteral("Kayıtlara Yeniden (1 den başlatarak 2,3 gibi) Yevmiye No Vermek İstiyormusunuz ? ")))
        return false;
    // A journal start is required, while renumberVoucherNumbers() accepts an empty box.
    if (start.trimmed().isEmpty()) {
        m_messages.warning(QStringLiteral("Yevmiye No Vermelisiniz."));
        return false;
    }
    bool ok = false;
    const qint64 first = start.trimmed().toLongLong(&ok);
    if (!ok) {
        m_messages.warning(QStringLiteral("Yevmiye No Bir Sayı Olmalı: %1").arg(start.trimmed()));
        return false;
    }
    renumberListed(NumberColumn::Journal, listedKeys, first);
    m_messages.information(kFinished + QLatin1Char('.'));
    return true;
}

bool LedgerMaintenance::renumberVoucherNumbers(const QList<qint64>& listedKeys, const QString& start)
{
    if (!ask(QStringLiteral("Kayıtlara Yeniden (1 den başlatarak 2,3 gibi) Fiş No Vermek İstiyormusunuz ? ")))
        return false;
    bool ok = true;
    const QString s = start.trimmed();
    // The box holds the number before the first one given: "100" starts the vouchers at 101, and
    // an empty box counts as 0 and starts them at 1. In renumberJournals() the typed number is
    // itself the first, so "100" gives 100.
    const qint64 base = s.isEmpty() ? 0 : s.toLongLong(&ok);
    if (!ok) {
        m_messages.warning(QStringLiteral("Fiş No Başlangıcı Bir Sayı Olmalı: %1").arg(s));
        return false;
    }
    renumberListed(NumberColumn::Voucher, listedKeys, base + 1);
    m_messages.information(kFinished);
    return true;
}

namespace {

// Pairs the lines that share a number or document with the date that places them; the date serves
// the sort and is not handed to the writer.
struct Group {
    QDateTime date;
    VoucherWriter::NumberGroup lines;
};

}  // namespace

bool LedgerMaintenance::renumberJournalsLong()
{
    if (!ask(QStringLiteral("Kayıtlara Yeniden (00000000123 gibi) Yevmiye No Vermek İstiyormusunuz ? "))) return false;
    // Handled below through the shared routine of the long renumberings.
    return renumberLong(NumberColumn::Journal, false);
}

bool LedgerMaintenance::renumberVoucherNumbersLong()
{
    if (!ask(QStringLiteral("Kayıtlara Yeniden (00000000123 gibi) Fiş No Vermek İstiyormusunuz ? "))) return false;
    return renumberLong(NumberColumn::Voucher, false);
}

bool LedgerMaintenance::renumberJournalsByDocument()
{
    if (!ask(QStringLiteral("Kayıtlara Evrakkayino ya Bakarak Yeniden (00000000123 gibi) Yevmiye No Vermek "
                            "İstiyormusunuz ? ")))
        return false;
    return renumberLong(NumberColumn::Journal, true);
}

bool LedgerMaintenance::renumberLong(NumberColumn numbered, bool byDocument)
{
    const QString column = VoucherWriter::columnName(numbered);
    const QVariantHash company{{QStringLiteral("s"), m_company}};
    // Numbers that already begin with the mark stop the command before any group is read, and
    // nothing has been written by then.
    if (Query::scalar(
            m_db, m_tr,
            QStringLiteral("select count(*) from gmuhasebe1 where sirketkodu = :s and %1 starting with :m").arg(column),
            {{QStringLiteral("s"), m_company}, {QStringLiteral("m"), kMark}})
            .toLongLong() > 0) {
        m_messages.warning(QStringLiteral("\"%1\" ile başlayan numaralar varken yeniden numara verilemez.").arg(kMark));
        return false;
    }
    QList<Group> groups;
    {
        // The inner block ends the query's life before the writer starts to change the same table.
        Query q(m_db, m_tr);
        // Both statements return the same four columns: document kind, document number, old number
        // and earliest date. The typed nulls fill the columns a group doesn't use and let the two
        // halves of the union match. By document, lines without one are grouped by their journal
        // number; lines with neither fall into no group.
        if (byDocument)
            q.prepare(QStringLiteral(
                "select evrakturu, evrakkayitno, cast(null as varchar(20)), min(fistarihi) from gmuhasebe1 where "
                "sirketkodu = :s and "
                "evrakkayitno is not null group by evrakturu, evrakkayitno union all select cast(null as varchar(10)), "
                "cast(null as double precision), yevmiyeno, "
                "min(fistarihi) from gmuhasebe1 where sirketkodu = :s and evrakkayitno is null and yevmiyeno is not "
                "null and trim(yevmiyeno) <> '' group by yevmiyeno"));
        else
            q.prepare(QStringLiteral("select cast(null as varchar(10)), cast(null as double precision), %1, "
                                     "min(fistarihi) from gmuhasebe1 where sirketkodu = :s and "
                                     "%1 is not null and trim(%1) <> '' group by %1")
                          .arg(column));
        q.bindAll(company);
        q.execute();
        while (q.next())
            groups.append({q.value(3).toDateTime(), {q.value(0).toString(), q.value(1), q.value(2).toString()}});
    }
    // By date, then by the number (as a number where it is one) or the document.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& x, const Group& y) {
        // The earliest date of a group counts: a voucher with lines on 3 and 9 March is placed at
        // 3 March.
        if (x.date != y.date) return x.date < y.date;
        const VoucherWriter::NumberGroup& a = x.lines;
        const VoucherWriter::NumberGroup& b = y.lines;
        // On equal dates, groups with a document go before those known by their old number, so the
        // comparisons below always see two of the same sort.
        if (a.document.isNull() != b.document.isNull()) return !a.document.isNull();
        if (!a.document.isNull()) {
            if (a.document.toDouble() != b.document.toDouble()) return a.document.toDouble() < b.document.toDouble();
            // The same document number may occur under several kinds, so the kind settles the tie.
            return a.kind < b.kind;
        }
        return numberBefore(a.old, b.old);
    });

    // Only the order of this list carries the result of the sort to the writer, so it must not be
    // rearranged on the way.
    QList<VoucherWriter::NumberGroup> ordered;
    ordered.reserve(groups.size());
    for (const Group& g : groups) ordered.append(g.lines);
    writer().renumberGroups(m_company, numbered, ordered, byDocument);
    m_messages.information(kFinished);
    return true;
}

// This command and the three below it put no question: the right alone decides, and the write
// starts at once.
bool LedgerMaintenance::fillMainAccounts()
{
    return allowed() && run([&](VoucherWriter& w) { w.fillMainAccounts(m_company); }, kDone);
}

bool LedgerMaintenance::zeroEmptyAmounts()
{
    return allowed() && run([&](VoucherWriter& w) { w.zeroEmptyAmounts(m_company); }, kDone);
}

bool LedgerMaintenance::voucherNumbersFromJournals()
{
    return allowed() && run([&](VoucherWriter& w) { w.copyNumbers(m_company, NumberColumn::Voucher); }, kDone);
}

bool LedgerMaintenance::journalsFromVoucherNumbers()
{
    return allowed() && run([&](VoucherWriter& w) { w.copyNumbers(m_company, NumberColumn::Journal); }, kDone);
}

}  // namespace nor::ledger
