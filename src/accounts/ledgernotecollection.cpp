/*
 * Turns a promissory note, seen as a ledger row, into cash. The row's state decides whether it may
 * be collected and the user confirms; then the note is looked up by the number and due date the
 * row carries, and a cash box is settled on. Only after that are the note and the ledger row
 * marked and the cash row inserted. Everything runs on the default transaction in one unit that is
 * committed last, so each early return leaves before the commit.
 */
#include "ledgernotecollection.h"

#include "boxlookup.h"
#include "cashbook.h"
#include "database.h"
#include "dataset.h"
#include "ledgerposting.h"
#include "ledgervocabulary.h"
#include "messages.h"
#include "paperbook.h"
#include "query.h"
#include "sqltext.h"
#include "transaction.h"
#include "unitofwork.h"

#include <QDateTime>

namespace nor::accounts {
namespace {

// Both the state refusal() tests for and the mark collect() writes, so a collected row refuses a
// second collection.
const QString kTahsil = QStringLiteral("TAHSİL");

}  // namespace

const QString LedgerNoteCollection::kAlreadyCollected =
    QStringLiteral("Bu Senet Daha Önceden Tahsil Edilmiş. TEKRAR TAHSİL EDEMEZSİNİZ");
const QString LedgerNoteCollection::kEndorsed = QStringLiteral("Bu Senet CIROLANMIŞ Görünüyor. Tahsil Edemezsiniz");
const QString LedgerNoteCollection::kAtBank = QStringLiteral(
    "Bu Senet BANKADA Görünüyor. Ancak BANKADAN TAHSİL Edebilirsiniz.Bu İşlemide Senet Bölümünden Yapabilirsiniz");
const QString LedgerNoteCollection::kQuestion = QStringLiteral("Bu Senedi TAHSİL Etmek İstiyor musunuz ? ");
const QString LedgerNoteCollection::kNotFound =
    QStringLiteral("Bu Senedin Senet Modülünde Kaydı Bulunamadığından Tahsil Edilememiştir.");
const QString LedgerNoteCollection::kCollected = QStringLiteral("SENET TAHSİL EDİLDİ");

LedgerNoteCollection::LedgerNoteCollection(shell::Session& session, Messages& messages, QDate today)
    : m_session(session), m_messages(messages), m_today(today)
{}

// Compares the trimmed state exactly, case included. A state not named here, an empty one too,
// gives an empty text and lets the collection go on.
QString LedgerNoteCollection::refusal(const QString& ozelkod1)
{
    const QString state = ozelkod1.trimmed();
    if (state == kTahsil) return kAlreadyCollected;
    if (state == QStringLiteral("MÜŞTERİ") || state == QStringLiteral("CİRO")) return kEndorsed;
    if (state == QStringLiteral("BANKA")) return kAtBank;
    return {};
}

bool LedgerNoteCollection::collect(Dataset& list)
{
    if (!list.isOpen() || list.rowCount() == 0) return false;
    const QString refused = refusal(list.asString(QStringLiteral("OZELKOD1")));
    if (!refused.isEmpty()) {
        m_messages.warning(refused);
        return false;
    }
    if (!m_messages.question(kQuestion)) return false;

    const QString company = m_session.ctx.aktifsirketkodu;
    const qint64 rowKey = list.asInteger(QStringLiteral("KAYITNO"));
    // The note's key follows "S-" in the row's document number.
    bool numeric = false;
    // For example "S-1045" gives 1045. Text that is no number leaves numeric false, the query
    // below is skipped and the not-found message follows.
    const qint64 noteKey = list.asString(QStringLiteral("EVRAKNO")).mid(2, 12).trimmed().toLongLong(&numeric);
    const QDateTime due = list.asDateTime(QStringLiteral("VADETARIHI"));

    Database& db = m_session.db;
    Transaction& tr = db.defaultTransaction();
    UnitOfWork unit(tr);
    Query note(db, tr);
    note.prepare(
        QStringLiteral("select kayitno, giriscarikodu, giriscariunvan, vadelitutar, aciklama, parabirimi from senetler"
                       " where sirketkodu = :s and tarihi = :tarihi and kayitno = :k"));
    note.bind(QStringLiteral("s"), shell::sqlValue(company));
    // Midnight of the due date is bound, so a time of day in the row does not spoil the match.
    note.bind(QStringLiteral("tarihi"), due.isValid() ? QVariant(QDateTime(due.date(), QTime(0, 0))) : QVariant());
    note.bind(QStringLiteral("k"), noteKey);
    // Counted because exactly one match is accepted: no note and several notes are refused alike.
    int found = 0;
    cashbank::CashBookRow cash;
    if (numeric && due.isValid()) {
        note.execute();
        while (note.next()) {
            ++found;
            cash.carikod = note.value(1).toString();
            cash.cariunvan = note.value(2).toString();
            cash.tutar = note.value(3).toDouble();
            cash.aciklama = note.value(4).toString() + QStringLiteral(" - SENET TAHSILI");
            cash.parabirimi = note.value(5).toString();
        }
        note.close();
    }
    if (found != 1) {
        m_messages.warning(kNotFound);
        return false;
    }

    // The cash goes only into a box the company defined: the note's own, the
    // company's only box, or the one the user picks.
    const QString noteKind = documentKindCode(DocumentKind::PromissoryNote);
    std::optional<cashbank::BookBox> box = cashbank::BoxLookup(db, tr, company).resolve({}, noteKind, noteKey);
    // chooseBox may be unset; an unresolved box then ends in the same warning as an empty choice.
    if (!box && chooseBox) box = chooseBox();
    if (!box) {
        m_messages.warning(cashbank::BoxLookup::kChooseBox);
        return false;
    }
    const QDateTime today(m_today, QTime(0, 0));
    portfolio::PaperBook(db, tr).markCollected(company, noteKey, today);
    // The ledger row is marked by its own key, while the note and the cash row go by the note's
    // key.
    LedgerPosting(db, tr, {}).markRow(company, rowKey, kTahsil);
    cash.kasakodu = box->kasakodu;
    cash.kasaadi = box->kasaadi;
    cash.evrakno = prefixedNumber(prefix::kNote, noteKey);
    cash.islemcinsi = movementKindText(MovementKind::Nakit);
    cash.islemtarihi = today;
    cash.islemturu = QStringLiteral("Gelir");
    cash.gelir = cash.tutar;
    cash.gider = 0.0;
    try {
        cashbank::CashBook(db, tr).insertRow({company, noteKind, noteKey}, cash);
    } catch (const cashbank::BookPostingError& e) {
        m_messages.error(e.message());
        return false;
    }
    unit.commit();
    m_messages.information(kCollected);
    return true;
}

}  // namespace nor::accounts
