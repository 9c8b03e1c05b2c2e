/*
 * Drives the typing of general ledger voucher lines on one dataset over gmuhasebe1: searching,
 * adding, copying, saving and deleting. m_openJournal holds the number of the voucher being typed,
 * and the searches go through mayLeave, which asks before an unbalanced one is left, and then
 * through load, which replaces the query. Changes to an existing line pass ensureEditing, where
 * the dataset's hook can refuse a period-locked line. m_filling is set around fills made by code
 * so that accountTyped does not react to them. Everything runs in the dataset's own transaction.
 */
#include "voucherentry.h"

#include <QHash>

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "decimal.h"
#include "journallines.h"
#include "messages.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"
#include "vouchernumbers.h"
#include "voucherrules.h"
#include "voucherwriter.h"

namespace nor::ledger {
namespace {

// Ends inside the where clause, so load() can append either a further " and" condition or just an
// " order by".
const QString kSelect = QStringLiteral("select * from gmuhasebe1 where sirketkodu = :s");

QVariant text(const QString& value)
{
    return shell::sqlValue(value);
}

// The same conversion as text(), but a null comes back as an empty string, so the result can be
// compared and tested with isEmpty.
QString plain(const QString& value)
{
    return shell::sqlValue(value).toString();
}

}  // namespace

const QString VoucherEntry::kNotAuthorised = shell::refusal::kNotAuthorised;
const QString VoucherEntry::kNoAccount =
    QStringLiteral("Bu Kodu İle Herhangi Bir Hesap Kartı Yok. Lütfen Kontrol Edeniz...");
const QString VoucherEntry::kCopied = QStringLiteral("Fişin Kopyası Oluşturuldu.");
const QString VoucherEntry::kAskDeleteEmpty =
    QStringLiteral("Hesap Kodu ve Adı Boş Olan Kayıtları Silmek İstiyormusunuz ? ");
const QString VoucherEntry::kEmptyDeleted = QStringLiteral("Kayıtlar Silindi ");
const QString VoucherEntry::kAskDeleteLine = QStringLiteral("Bu Kaydı Silmek İstiyormusunuz ? ");
const QString VoucherEntry::kLineDeleted = QStringLiteral(" Kayıt  Silindi ");

// The hook set here captures this object, so the entry must stay alive for as long as the dataset
// may be put into edit state.
VoucherEntry::VoucherEntry(Dataset& lines, Messages& messages, QString company, QString kullanici)
    : m_lines(lines),
      m_db(lines.database()),
      m_tr(lines.transaction()),
      m_messages(messages),
      m_company(shell::sqlValue(company).toString()),
      m_kullanici(std::move(kullanici))
{
    VoucherWriter::editLinesIn(m_lines);
    // However a line is put into edit state, a period-locked line stays as it is.
    m_lines.beforeEdit = [this](Dataset&) {
        if (periodLocked()) {
            m_messages.warning(kPeriodLocked);
            // The exception is what stops the dataset from entering edit state; ensureEditing
            // catches it and returns false, the user having been warned already.
            throw AbortOperation();
        }
    };
}

// Gives the warning itself, so callers simply return false and must not warn a second time.
bool VoucherEntry::granted(shell::Right right)
{
    if (m_rights.has(right)) return true;
    m_messages.warning(kNotAuthorised);
    return false;
}

// Looks at the current line only, and no line counts as not locked. Deleting a whole voucher
// therefore asks journalLocked instead.
bool VoucherEntry::periodLocked() const
{
    return m_lines.isOpen() && m_lines.currentRow() >= 0 && m_lines.asString(QStringLiteral("DONEMKILIDI")) == kYes;
}

// Does not ask about the open voucher; callers go through mayLeave first where the voucher is
// really being left.
void VoucherEntry::load(const QString& where, const QVariantHash& params)
{
    m_lines.close();
    m_lines.setSql(kSelect + where);
    // Markers of the previous search, such as :y or :k0, would otherwise remain beside the new
    // query's own.
    m_lines.clearParams();
    m_lines.setParam(QStringLiteral("s"), m_company);
    m_lines.setParams(params);
    m_lines.open();
    m_filling = false;
}

// True means the search was run, not that it found a line; false means the user chose to stay with
// the open voucher.
bool VoucherEntry::find(const QString& yevmiyeno)
{
    if (!mayLeave()) return false;
    load(QStringLiteral(" and yevmiyeno = :y order by yevmiyeno, kayitno"), {{QStringLiteral("y"), text(yevmiyeno)}});
    return true;
}

bool VoucherEntry::findAll()
{
    if (!mayLeave()) return false;
    load(QStringLiteral(" order by fistarihi, yevmiyeno, kayitno"), {});
    return true;
}

bool VoucherEntry::findRelated()
{
    if (!m_lines.isOpen() || m_lines.currentRow() < 0) return false;
    // Copied out first, because the search that follows closes the dataset this row belongs to.
    const QString fisno = m_lines.asString(QStringLiteral("FISNO"));
    if (fisno.isEmpty()) return false;
    return findByVoucherNumber(fisno);
}

bool VoucherEntry::findByVoucherNumber(const QString& fisno)
{
    if (!mayLeave()) return false;
    load(QStringLiteral(" and fisno = :f order by kayitno"), {{QStringLiteral("f"), text(fisno)}});
    return true;
}

// Turns a line's document kind into the name of the window that shows it. Blanks around the kind
// are ignored, but the case must match. A kind outside the table or a key of 0 gives nullopt, so
// there is nothing to open.
std::optional<VoucherSource> voucherSource(const QString& evrakturu, qint64 evrakkayitno, const QString& hesapkodu)
{
    static const QHash<QString, QString> windows{{QStringLiteral("FATURA"), QStringLiteral("Tfrm_fatura")},
                                                 {QStringLiteral("KASA"), QStringLiteral("Tfrm_kasa")},
                                                 {QStringLiteral("BANKA"), QStringLiteral("Tfrm_banka")},
                                                 {QStringLiteral("CEK"), QStringLiteral("Tfrm_cekler")},
                                                 {QStringLiteral("SENET"), QStringLiteral("Tfrm_senetler")}};
    const QString window = windows.value(evrakturu.trimmed());
    if (window.isEmpty() || evrakkayitno == 0) return std::nullopt;
    return VoucherSource{window, evrakkayitno, hesapkodu};
}

bool VoucherEntry::findSelected(const QList<qint64>& keys)
{
    // An empty list has to stop here, since "in ()" is not valid SQL. It is tested before mayLeave
    // so that no question is asked for nothing.
    if (keys.isEmpty() || !mayLeave()) return false;
    QStringList markers;
    QVariantHash params;
    // Each key gets its own marker: keys 12 and 15 give "kayitno in (:k0,:k1)" with k0 = 12 and k1
    // = 15.
    for (qsizetype i = 0; i < keys.size(); ++i) {
        markers << QStringLiteral(":k%1").arg(i);
        params.insert(QStringLiteral("k%1").arg(i), keys.at(i));
    }
    load(QStringLiteral(" and kayitno in (%1) order by kayitno").arg(markers.join(QLatin1Char(','))), params);
    return true;
}

// Expects a row just appended. FISNO is left out on purpose: save() fills it when the line is
// really stored, so a line that is given up uses no voucher number.
void VoucherEntry::applyDefaults(const VoucherTopBar& top)
{
    const qint64 key = m_db.genId(m_tr, QStringLiteral("AUTOINCGMUHASEBE1"));
    // The date from the top bar counts only when old dates are allowed and it is valid; otherwise
    // the line is dated today.
    const QDate date = m_settings.oldDatesAllowed && top.date.isValid() ? top.date : QDate::currentDate();
    m_lines.setValue(QStringLiteral("KAYITNO"), key);
    m_lines.setValue(QStringLiteral("SIRKETKODU"), m_company);
    m_lines.setValue(QStringLiteral("BORC"), 0.0);
    m_lines.setValue(QStringLiteral("ALACAK"), 0.0);
    m_lines.setValue(QStringLiteral("FISTURU"), text(top.kind.isEmpty() ? m_settings.fisTuru : top.kind));
    m_lines.setValue(QStringLiteral("FISTARIHI"), QDateTime(date, QTime(0, 0)));
    m_lines.setValue(QStringLiteral("YEVMIYENO"), text(top.yevmiyeno));
    // The line's own key doubles as its first document number: key 5012 gives "5012".
    m_lines.setValue(QStringLiteral("EVRAKNO"), QString::number(key));
    m_lines.setValue(QStringLiteral("EVRAKSIRANO"), 1.0);
    m_lines.setValue(QStringLiteral("EVRAKTURU"), source::kTyped);
    m_lines.setValue(QStringLiteral("KILIT"), kNo);
    m_lines.setValue(QStringLiteral("DONEMKILIDI"), kNo);
}

// With voucher "15" open, a top bar showing "15" or nothing continues it without a question, while
// "16" goes through mayLeave first. The appended line exists only in the dataset until save().
bool VoucherEntry::newLine(const VoucherTopBar& top)
{
    if (!granted(shell::Right::YENIKAYIT)) return false;
    // Another journal number starts another voucher: the open one is left.
    if (!plain(top.yevmiyeno).isEmpty() && plain(top.yevmiyeno) != m_openJournal && !mayLeave()) return false;
    load(QStringLiteral(" and fisno = :f order by kayitno"), {{QStringLiteral("f"), text(top.yevmiyeno)}});
    m_lines.append();
    applyDefaults(top);
    return true;
}

// Checks come first and cheapest: right, current line, edit state, then the verdict on the
// amounts. Only then does the unit of work begin, so a refused line draws no numbers. An
// unbalanced voucher does not stop the save, because a voucher is typed line by line.
bool VoucherEntry::save(const VoucherTopBar& top)
{
    if (!granted(shell::Right::KAYIT)) return false;
    if (!m_lines.isOpen() || m_lines.currentRow() < 0) return false;
    if (!ensureEditing()) return false;
    const VoucherVerdict verdict = VoucherRules::lineVerdict(toKurus(m_lines.asDouble(QStringLiteral("BORC"))),
                                                             toKurus(m_lines.asDouble(QStringLiteral("ALACAK"))),
                                                             m_lines.asString(QStringLiteral("YEVMIYENO")));
    if (verdict == VoucherVerdict::RefuseEmptyLine) {
        m_messages.warning(VoucherRules::kEmptyLine);
        return false;
    }
    {
        UnitOfWork unit(m_tr);
        if (verdict == VoucherVerdict::GiveJournalNumber) {
            // The number typed at the top wins, then the voucher already open, and only then is a
            // new one drawn. So a second line saved with an empty top bar joins the first line's
            // voucher.
            QString journal = plain(top.yevmiyeno);
            if (journal.isEmpty()) journal = m_openJournal;
            if (journal.isEmpty()) journal = VoucherNumbers(m_db, m_tr, m_company).giveJournalNumber();
            m_lines.setValue(QStringLiteral("YEVMIYENO"), journal);
        }
        // A new line takes its voucher number now, under the number lock.
        if (m_numbersNewLines && m_lines.state() == Dataset::State::Insert &&
            m_lines.asString(QStringLiteral("FISNO")).isEmpty()) {
            // Read after the block above, since the journal number may only just have been set and
            // can itself become the voucher number.
            const QString journal = m_lines.asString(QStringLiteral("YEVMIYENO"));
            QString fisno;
            if (m_settings.voucherNumberIsJournal)
                fisno = journal.isEmpty() ? top.yevmiyeno : journal;
            else
                fisno = QString::number(VoucherNumbers(m_db, m_tr, m_company).nextVoucherNumber());
            m_lines.setValue(QStringLiteral("FISNO"), text(fisno));
        }
        // Another voucher's line corrected here leaves the one being typed open.
        if (m_openJournal.isEmpty()) m_openJournal = m_lines.asString(QStringLiteral("YEVMIYENO"));
        // Posted inside the unit, so the line and the numbers drawn for it are committed together.
        m_lines.post();
        unit.commit();
    }
    m_filling = false;
    const QString journal = m_lines.asString(QStringLiteral("YEVMIYENO"));
    // Measured after the commit, with the new line included. A first line of 100.00 debit brings
    // the warning; once a line of 100.00 credit follows, the difference is 0 and the unbalanced
    // mark is taken off. Setting the mark is left to mayLeave.
    const qint64 difference = journalDifference(journal);
    if (difference == 0)
        markJournal(journal, false);
    else
        m_messages.warning(VoucherWriter::unbalancedMessage(journal, difference));
    return true;
}

// Without a journal number there is no voucher to weigh, so 0 is returned and callers treat it as
// balanced.
qint64 VoucherEntry::journalDifference(const QString& yevmiyeno)
{
    if (shell::sqlValue(yevmiyeno).isNull()) return 0;
    return VoucherWriter(m_db, m_tr, {m_kullanici}).journalDifference(m_company, yevmiyeno);
}

QString VoucherEntry::balanceMessage(const QString& yevmiyeno)
{
    const qint64 difference = journalDifference(yevmiyeno);
    return difference == 0 ? QString() : VoucherWriter::unbalancedMessage(yevmiyeno, difference);
}

void VoucherEntry::markJournal(const QString& yevmiyeno, bool unbalanced)
{
    if (shell::sqlValue(yevmiyeno).isNull()) return;
    VoucherWriter(m_db, m_tr, {m_kullanici}).markUnbalanced(m_company, yevmiyeno, unbalanced);
}

// More than a question: it also sets or clears the unbalanced mark on the voucher's lines and
// forgets the open number. If the user declines, nothing changes and the caller must give up its
// action. After a true result, further calls return at once until save() opens a voucher again.
bool VoucherEntry::mayLeave()
{
    if (m_openJournal.isEmpty()) return true;
    const qint64 difference = journalDifference(m_openJournal);
    if (VoucherRules::leaveVerdict(difference) == VoucherVerdict::Leave) {
        markJournal(m_openJournal, false);
    } else {
        if (!m_messages.question(VoucherRules::leaveQuestion(m_openJournal, difference))) return false;
        markJournal(m_openJournal, true);
    }
    m_openJournal.clear();
    return true;
}

bool VoucherEntry::change()
{
    if (!granted(shell::Right::DEGISTIRME)) return false;
    return ensureEditing();
}

// Leaves a line already being edited or inserted as it is, so typed values are kept. It does not
// check rights; each public action asks for its own first.
bool VoucherEntry::ensureEditing()
{
    if (!m_lines.isOpen() || m_lines.currentRow() < 0) return false;
    if (m_lines.state() == Dataset::State::Insert || m_lines.state() == Dataset::State::Edit) return true;
    try {
        m_lines.edit();
    } catch (const AbortOperation&) {
        return false;
    }
    return true;
}

// m_openJournal stays, because lines of that voucher saved earlier still have to balance before it
// is left.
void VoucherEntry::cancel()
{
    if (m_lines.isOpen()) m_lines.cancel();
    m_filling = false;
}

bool VoucherEntry::removeLine()
{
    if (!m_lines.isOpen() || m_lines.currentRow() < 0) return false;
    // A line never stored is simply dropped, with no right needed and no question asked.
    if (m_lines.state() == Dataset::State::Insert) {
        cancel();
        return true;
    }
    if (!granted(shell::Right::SILME)) return false;
    // The dataset's hook answers for edits, so deletion tests the lock itself, and before the
    // question.
    if (periodLocked()) {
        m_messages.warning(kPeriodLocked);
        return false;
    }
    if (!m_messages.question(kAskDeleteLine)) return false;
    if (m_lines.state() == Dataset::State::Edit) m_lines.cancel();
    m_lines.remove();
    m_filling = false;
    m_messages.information(kLineDeleted);
    return true;
}

// Works by journal number, so a line without one is refused. The lock is checked for the voucher
// as a whole, because another of its lines may be locked when the current one is not.
bool VoucherEntry::removeVoucher()
{
    if (!m_lines.isOpen() || m_lines.currentRow() < 0) return false;
    if (!granted(shell::Right::SILME)) return false;
    const QString journal = m_lines.asString(QStringLiteral("YEVMIYENO"));
    if (journal.isEmpty()) return false;
    if (journalLocked(m_db, m_tr, m_company, journal)) {
        m_messages.warning(kPeriodLocked);
        return false;
    }
    if (!m_messages.question(journal + QStringLiteral(" Nolu Yevmiye Fişini Silmek İstiyormusunuz ? "))) return false;
    // Drops a pending edit or insert, so that no half-typed line is left waiting while its voucher
    // is deleted underneath.
    if (m_lines.state() != Dataset::State::Browse) m_lines.cancel();
    VoucherWriter(m_db, m_tr, {m_kullanici}).removeJournal(m_company, journal);
    // Otherwise the next mayLeave would weigh and mark a voucher that no longer exists.
    if (journal == m_openJournal) m_openJournal.clear();
    load(QStringLiteral(" and yevmiyeno = :y order by yevmiyeno, kayitno"), {{QStringLiteral("y"), text(journal)}});
    m_messages.information(QStringLiteral("Yevmiye Fiş Kaydı Silindi "));
    return true;
}

bool VoucherEntry::copyLine(const VoucherTopBar& top)
{
    if (!granted(shell::Right::YENIKAYIT)) return false;
    if (!m_lines.isOpen() || m_lines.currentRow() < 0) return false;
    // Stores a pending change first, so the copy is taken from the line as saved.
    if (m_lines.state() != Dataset::State::Browse) m_lines.post();
    // The values are collected before append(), which makes the new, empty row the current one.
    QList<std::pair<QString, QVariant>> values;
    for (int c = 0; c < m_lines.fieldCount(); ++c) {
        const QString name = m_lines.fieldInfo(c).name;
        // A copied KAYITNO would repeat the key, and the journal number is to come from the top
        // bar.
        if (name == QLatin1String("KAYITNO") || name == QLatin1String("YEVMIYENO")) continue;
        values.append({name, m_lines.value(name)});
    }
    m_lines.append();
    // The defaults go in first and the copied values over them: the copy keeps the source line's
    // date, kind and document number, while the two skipped fields hold what was set here. FISNO
    // is copied too, so save() draws a new one only when the source had none.
    applyDefaults(top);
    m_filling = true;
    for (const auto& [name, value] : values) m_lines.setValue(name, value);
    m_filling = false;
    m_messages.information(kCopied);
    return true;
}

// The row must already be in edit or insert state. Column names and attribute values are paired by
// index, so both lists have to keep the same order.
void VoucherEntry::copyAccount(const ChartAccount& a)
{
    m_lines.setValue(QStringLiteral("HESAPKODU"), text(a.muhasebekodu));
    m_lines.setValue(QStringLiteral("HESAPACIKLAMASI"), text(a.hesapadi));
    for (qsizetype i = 0; i < chartAttributeColumns().size(); ++i)
        m_lines.setValue(chartAttributeColumns().at(i), text(chartAttribute(a, i)));
}

// Returns true when there is nothing to object to, including when nothing was done: during fills
// by code, outside editing, or with an empty code. False means an unknown account or a save that
// was refused.
bool VoucherEntry::accountTyped(const VoucherTopBar& top)
{
    if (m_filling || !m_lines.isOpen() || m_lines.currentRow() < 0) return true;
    if (m_lines.state() == Dataset::State::Browse) return true;
    const QString code = m_lines.asString(QStringLiteral("HESAPKODU"));
    if (shell::sqlValue(code).isNull()) return true;
    const std::optional<ChartAccount> account = ChartLookup(m_db, m_tr).unique(m_company, code);
    if (!account) {
        m_messages.warning(kNoAccount);
        return false;
    }
    copyAccount(*account);
    // A line without an amount waits for it: only "Kaydet" with an amount stores it.
    if (toKurus(m_lines.asDouble(QStringLiteral("BORC"))) == 0 &&
        toKurus(m_lines.asDouble(QStringLiteral("ALACAK"))) == 0)
        return true;
    // With an amount present, the account code completes the line, so it is stored right away
    // under the same checks as a save by hand.
    return save(top);
}

// Takes an account already chosen, so the chart is not searched, and the line is left in edit
// state for the user to save.
bool VoucherEntry::fillAccount(const ChartAccount& account)
{
    if (!ensureEditing()) return false;
    m_filling = true;
    copyAccount(account);
    m_filling = false;
    return true;
}

// Builds the description from the top bar's date, the document number and the account name, for
// example "05.03.2024 5012 Kasa". Whatever stood in ACIKLAMA is replaced.
void VoucherEntry::documentNumberLeft(const VoucherTopBar& top)
{
    if (!ensureEditing()) return;
    const QStringList parts{top.date.toString(QStringLiteral("dd.MM.yyyy")),
                            m_lines.asString(QStringLiteral("EVRAKNO")),
                            m_lines.asString(QStringLiteral("HESAPACIKLAMASI"))};
    m_lines.setValue(QStringLiteral("ACIKLAMA"), text(parts.join(QLatin1Char(' '))));
}

// An empty result means the user stayed with the open voucher. The number is committed at once,
// before any line carries it, and m_openJournal is not set until a line is saved.
QString VoucherEntry::nextJournalNumber()
{
    if (!mayLeave()) return {};
    UnitOfWork unit(m_tr);
    const QString number = VoucherNumbers(m_db, m_tr, m_company).giveJournalNumber();
    unit.commit();
    return number;
}

bool VoucherEntry::deleteEmptyLines()
{
    if (!granted(shell::Right::SILME)) return false;
    if (!m_lines.isOpen()) return false;
    if (!m_messages.question(kAskDeleteEmpty)) return false;
    // The writer is handed the company, not the condition of the current search.
    VoucherWriter(m_db, m_tr, {m_kullanici}).removeEmptyLines(m_company, false);
    m_messages.information(kEmptyDeleted);
    return true;
}

// Gives an empty document when there is no current line, when the kind is not among the document
// kinds, or when the line holds no document key.
SourceDocument VoucherEntry::sourceDocument() const
{
    SourceDocument d;
    if (!m_lines.isOpen() || m_lines.currentRow() < 0) return d;
    const QString kind = m_lines.asString(QStringLiteral("EVRAKTURU"));
    if (!source::documentKinds().contains(kind) || m_lines.isNull(QStringLiteral("EVRAKKAYITNO"))) return d;
    d.kind = kind;
    // The key passes through a double, which holds whole numbers exactly up to 2 to the power 53.
    d.key = static_cast<qint64>(m_lines.asDouble(QStringLiteral("EVRAKKAYITNO")));
    d.hesapkodu = m_lines.asString(QStringLiteral("HESAPKODU"));
    return d;
}

}  // namespace nor::ledger
