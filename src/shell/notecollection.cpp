/*
 * Lists an account's promissory notes that a cash amount can cover and marks the chosen one
 * collected. open binds the conditions to the list's fixed query and reopen runs it; the bound
 * values stay on the dataset, so confirm can read the same list again. confirm works on the list's
 * current row, so a successful open must come first. Database errors end as a message and a false
 * result.
 */
#include "notecollection.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "decimal.h"
#include "messages.h"
#include "paperbook.h"
#include "query.h"
#include "sqltext.h"
#include "unitofwork.h"

#include <QDateTime>

namespace nor::shell {
namespace {

const QString kPortfolio = QStringLiteral("PORTFÖY");

}  // namespace

const QString NoteCollection::kCaption = QStringLiteral("Ödeme Durumu Tahsil Olarak Değiştirilecek Senedi Seçin");
const QString NoteCollection::kDoneCaption = QStringLiteral("Senet Tahsil Etme ... [Senet Tahsil Edildi]");
const QString NoteCollection::kDone = QStringLiteral("Senedin Durumu Tahsil Olarak Durumu Değiştirilmiştir.");
const QString NoteCollection::kNoneChosen = QStringLiteral("Lütfen Tahsil Edilecek Senedi Seçin.");
const QString NoteCollection::kGone = QStringLiteral("Seçilen Senet Portföyde Değil; Durumu Değiştirilmedi.");

NoteCollection::NoteCollection(Session& session, Messages& messages)
    : m_session(session),
      m_messages(messages),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    m_list->setSql(QStringLiteral(
        "select TARIHI, VADELITUTAR, PARABIRIMI, SENETSAYISI, BORCLUSU, ACIKLAMA, OZELKOD1, KAYITNO from SENETLER "
        "where GIRISCARIKODU = :cari and SIRKETKODU = :sirket and TARIHI <= :bugun and ODEMEDURUMU = :portfoy and "
        "VADELITUTAR <= :tutar order by SENETLER.TARIHI"));
}

NoteCollection::~NoteCollection() = default;

bool NoteCollection::open(const QString& accountCode, double cashAmount, const QDate& today)
{
    m_list->clearParams();
    m_list->setParam(QStringLiteral("cari"), sqlValue(accountCode));
    m_list->setParam(QStringLiteral("sirket"), sqlValue(m_session.ctx.aktifsirketkodu));
    // The bound is midnight at the start of the day, so a note dated today without a time of day
    // still passes the "<=" test.
    m_list->setParam(QStringLiteral("bugun"), QDateTime(today, QTime(0, 0)));
    m_list->setParam(QStringLiteral("portfoy"), kPortfolio);
    // A cash amount of 1250.50 binds 1251, and 1250.49 binds 1250.
    m_list->setParam(QStringLiteral("tutar"), roundHalfAway(cashAmount, 0));
    return reopen();
}

bool NoteCollection::reopen()
{
    try {
        m_list->open();
        m_list->fetchAll();
    } catch (const DbError& e) {
        // A failed read leaves the list closed, which confirm then treats as no note chosen.
        m_list->close();
        m_messages.error(e.message());
        return false;
    }
    return true;
}

bool NoteCollection::confirm(const QDate& today)
{
    if (!m_list->isOpen() || m_list->rowCount() == 0 || m_list->currentRow() < 0) {
        m_messages.warning(kNoneChosen);
        return false;
    }
    const QDateTime day(today, QTime(0, 0));
    qint64 changed = 0;
    try {
        // The unit lives only inside the try block, so it has ended before any message box waits
        // for the user.
        UnitOfWork unit(m_session.db.defaultTransaction());
        // Only a note still in the portfolio changes: another user may have
        // taken it since the list was read.
        changed = portfolio::PaperBook(m_session.db, m_session.db.defaultTransaction())
                      .collectFromPortfolio(m_session.ctx.aktifsirketkodu, m_list->value(QStringLiteral("KAYITNO")),
                                            day, m_session.ctx.kullanici);
        unit.commit();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    if (changed == 0) {
        m_messages.warning(kGone);
        reopen();
        return false;
    }
    m_messages.information(kDone);
    // The change is already committed here, so a failed re-read shows its own message but does not
    // turn the result false.
    reopen();
    return true;
}

}  // namespace nor::shell
