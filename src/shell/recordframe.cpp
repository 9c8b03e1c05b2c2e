/*
 * Runs the edit cycle of one dataset row behind a window's buttons: the commands check the user's
 * rights and the lock state, drive the dataset, then move the state and emit lockChanged() for the
 * window to follow. Rights are enforced twice, by the commands and by hooks placed on the dataset,
 * and a hook refuses by showing its warning and throwing AbortOperation. The commands catch that
 * exception and return false without a second message, while a DbError from an insert, edit, post
 * or delete is shown to the user.
 */
#include "recordframe.h"

#include "dataset.h"
#include "dberror.h"
#include "messages.h"

#include <QDate>

namespace nor::shell {

const QString RecordFrame::kSaveFirst = QStringLiteral("Önce İşlemi Kaydetmelisiniz ! ");
const QString RecordFrame::kDeleteQuestion = QStringLiteral("Bu Kaydı Silmek İstiyormusunuz ? ");
const QString RecordFrame::kDeleted = QStringLiteral(" Kayıt  Silindi ");

RecordFrame::RecordFrame(Session& session, Messages& messages, Dataset& dataset, Rights rights, Texts texts)
    : m_session(session),
      m_messages(messages),
      m_dataset(dataset),
      m_rights(std::move(rights)),
      m_texts(std::move(texts))
{
    installGuards();
}

// The hooks capture this frame, while the dataset is only referenced and may outlive it, so they
// are cleared before the pointer goes stale.
RecordFrame::~RecordFrame()
{
    m_dataset.beforeInsert = nullptr;
    m_dataset.beforeEdit = nullptr;
    m_dataset.beforePost = nullptr;
    m_dataset.beforeDelete = nullptr;
    m_dataset.onNewRecord = nullptr;
}

// Reads m_rights at the time of the call, so a change through setRights() reaches the dataset
// hooks without installing them again.
bool RecordFrame::require(Right right, const QString& suffix)
{
    if (m_rights.has(right)) return true;
    m_messages.warning(refusal::kNotAuthorised + suffix);
    return false;
}

void RecordFrame::installGuards()
{
    // The dataset refuses on its own too, so code that inserts or posts
    // directly cannot pass around the rights.
    m_dataset.beforeInsert = [this](Dataset&) {
        if (!require(Right::YENIKAYIT)) throw AbortOperation();
    };
    // Either right is enough here. A user with KAYIT but not DEGISTIRME passes this hook, yet
    // btn_degistirClick() still refuses, as it asks for DEGISTIRME itself.
    m_dataset.beforeEdit = [this](Dataset&) {
        if (m_rights.has(Right::DEGISTIRME) || m_rights.has(Right::KAYIT)) return;
        m_messages.warning(refusal::kNotAuthorised);
        throw AbortOperation();
    };
    m_dataset.beforePost = [this](Dataset&) {
        if (!require(Right::KAYIT)) throw AbortOperation();
    };
    m_dataset.beforeDelete = [this](Dataset&) {
        if (!require(Right::SILME)) throw AbortOperation();
    };
    // The common values go in first, so the window's own defaults can overwrite them.
    m_dataset.onNewRecord = [this](Dataset&) {
        commonDefaults();
        if (newRecordDefaults) newRecordDefaults(m_dataset);
    };
}

void RecordFrame::commonDefaults()
{
    // Columns the dataset lacks are skipped, which lets one set of defaults serve different
    // tables.
    const auto setIf = [this](const char* field, const QVariant& v) {
        if (m_dataset.hasField(QString::fromLatin1(field))) m_dataset.setValue(QString::fromLatin1(field), v);
    };
    const QDateTime today(QDate::currentDate(), QTime(0, 0));
    setIf("SIRKETKODU", m_session.ctx.aktifsirketkodu);
    setIf("KULLANICI", m_session.ctx.kullanici);
    setIf("DEGISTIRMETARIHI", today);
    setIf("KAYITTARIHI", today);
    setIf("KILIT", QStringLiteral("H"));
}

// Only Locked turns into Open; a record being inserted stays Inserting, though the signal is
// emitted either way.
void RecordFrame::ekraniac()
{
    if (m_state == State::Locked) m_state = State::Open;
    emit lockChanged(false);
}

void RecordFrame::startInserting()
{
    m_state = State::Inserting;
    emit lockChanged(false);
}

void RecordFrame::ekranikilitle()
{
    m_state = State::Locked;
    emit lockChanged(true);
}

bool RecordFrame::btn_yeniClick()
{
    if (!require(Right::YENIKAYIT)) return false;
    try {
        if (!m_dataset.isOpen()) m_dataset.open();
        // The panel opens before append() runs, so both failure paths below must lock it again.
        m_state = State::Inserting;
        emit lockChanged(false);
        m_dataset.append();
    } catch (const AbortOperation&) {
        m_state = State::Locked;
        emit lockChanged(true);
        return false;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        m_state = State::Locked;
        emit lockChanged(true);
        return false;
    }
    return true;
}

// Turns both exceptions into false, so callers can keep the record open after a failed save.
bool RecordFrame::post()
{
    try {
        m_dataset.post();
        return true;
    } catch (const AbortOperation&) {
        return false;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
}

bool RecordFrame::btn_kaydetClick()
{
    if (!require(Right::KAYIT)) return false;
    if (m_state == State::Locked) {
        m_messages.warning(m_texts.saveWhileLocked);
        return false;
    }
    // Only inserted rows are validated; an edited row goes straight to post(). With two problems,
    // both messages appear on separate lines, but only the first one's field can take the focus.
    if (m_dataset.state() == Dataset::State::Insert && validate) {
        const QList<Problem> problems = validate(m_dataset);
        if (!problems.isEmpty()) {
            QStringList lines;
            for (const Problem& p : problems) lines << p.message;
            m_messages.warning(lines.join(QLatin1Char('\n')));
            if (!problems.first().field.isEmpty()) emit focusField(problems.first().field);
            return false;
        }
    }
    // A dataset in neither state has nothing to post, and the command still reports the save and
    // locks.
    if (m_dataset.state() == Dataset::State::Insert || m_dataset.state() == Dataset::State::Edit) {
        if (!post()) return false;
    }
    emit statusMessage(m_texts.saved);
    ekranikilitle();
    return true;
}

bool RecordFrame::btn_degistirClick()
{
    // The row count is tested before KILIT is read, so an empty dataset never reaches the read.
    // This check precedes the rights check, so on a row with "E" a user lacking TAMYETKI sees the
    // row-locked text.
    if (m_dataset.hasField(QStringLiteral("KILIT")) && m_dataset.rowCount() > 0 &&
        m_dataset.asString(QStringLiteral("KILIT")) == QLatin1String("E") && !m_rights.has(Right::TAMYETKI)) {
        m_messages.warning(m_texts.rowLocked);
        return false;
    }
    // While a new row is being entered there is nothing to change yet,
    // whatever the change right says.
    if (m_state == State::Inserting) {
        m_messages.warning(kSaveFirst);
        return false;
    }
    if (!require(Right::DEGISTIRME)) return false;
    if (m_dataset.rowCount() == 0) return false;
    if (m_state == State::Open) {
        // The toggle saves what was changed and locks again.
        if (m_dataset.state() == Dataset::State::Edit && !post()) return false;
        ekranikilitle();
        return true;
    }
    // The dataset enters edit first; if it refuses, the window is still locked.
    try {
        m_dataset.edit();
    } catch (const AbortOperation&) {
        return false;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    ekraniac();
    return true;
}

bool RecordFrame::btn_iptalClick()
{
    try {
        m_dataset.cancel();
    } catch (const AbortOperation&) {
        return false;
    }
    ekranikilitle();
    return true;
}

bool RecordFrame::btn_silClick()
{
    // SILME is not asked before the question; the beforeDelete hook checks it once remove() runs.
    if (m_dataset.rowCount() == 0) return false;
    if (!m_messages.confirmDelete(kDeleteQuestion)) return false;
    try {
        m_dataset.remove();
    } catch (const AbortOperation&) {
        return false;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    m_messages.information(kDeleted);
    return true;
}

}  // namespace nor::shell
