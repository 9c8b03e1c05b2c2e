/*
 * Keeps one table's rows in a dataset and runs the new, save, cancel and delete commands on it for
 * the subclasses. A subclass lists its rows through openWhere and fills new rows in newRecord,
 * which the dataset reaches through a hook; a second hook cuts texts before each post. Edits pass
 * through beginEdit, so a row is in edit before a value is set. An aborted operation returns false
 * silently, while the database errors caught here are shown first.
 */
#include "notesattachmentslist.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "messages.h"
#include "query.h"
#include "recordframe.h"
#include "sqltext.h"

#include <iterator>

namespace nor::shell {

NotesAttachmentsList::NotesAttachmentsList(Session& session, Messages& messages, QString table, QString generator)
    : m_session(session),
      m_messages(messages),
      m_table(std::move(table)),
      m_dataset(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    m_dataset->setUpdateTable(m_table, {QStringLiteral("KAYITNO")});
    m_dataset->setGenerator(QStringLiteral("KAYITNO"), generator);
    m_dataset->onNewRecord = [this](Dataset& d) { newRecord(d); };
    m_dataset->beforePost = [this](Dataset& d) { cutTexts(d); };
}

NotesAttachmentsList::~NotesAttachmentsList()
{
    // The dataset is destroyed after this body, when the subclass part is already gone. A hook
    // still set could then call newRecord, which is pure virtual in this class.
    m_dataset->onNewRecord = nullptr;
    m_dataset->beforePost = nullptr;
}

// The right is checked before the key, so a user without it gets the refusal even when there is no
// record.
bool NotesAttachmentsList::mayOpen(const Rights& openerRights, qint64 recordKey, Messages& messages,
                                   const QString& suffix)
{
    if (!openerRights.has(Right::EKVERIGIR)) {
        messages.warning(refusal::kNotAuthorised + suffix);
        return false;
    }
    return recordKey != 0;
}

bool NotesAttachmentsList::openWhere(const QString& condition, const QVariantHash& params, const QString& orderBy)
{
    // The table name is this class's own constant; the condition is the
    // subclass's fixed text with bound values.
    m_dataset->setSql(QStringLiteral("select * from %1 where 1=1%2%3").arg(m_table, condition, orderBy));
    m_dataset->clearParams();
    m_dataset->setParams(params);
    try {
        m_dataset->open();
        m_dataset->fetchAll();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    return true;
}

bool NotesAttachmentsList::yeni()
{
    if (!m_dataset->isOpen()) return false;
    try {
        m_dataset->append();
    } catch (const AbortOperation&) {
        return false;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    return true;
}

bool NotesAttachmentsList::kaydet()
{
    const Dataset::State state = m_dataset->state();
    // With nothing pending there is nothing to post; the caller gets false without a message.
    if (state != Dataset::State::Insert && state != Dataset::State::Edit) return false;
    try {
        m_dataset->post();
    } catch (const AbortOperation&) {
        return false;
    } catch (const DbError& e) {
        // The row stays in edit with what the user typed.
        m_messages.error(e.message());
        return false;
    }
    return true;
}

bool NotesAttachmentsList::iptal()
{
    try {
        m_dataset->cancel();
    } catch (const AbortOperation&) {
        return false;
    }
    return true;
}

bool NotesAttachmentsList::sil()
{
    if (!m_dataset->isOpen() || m_dataset->rowCount() == 0) return false;
    // The question comes before the try block, and declining it leaves the row and the dataset
    // untouched.
    if (!m_messages.confirmDelete(RecordFrame::kDeleteQuestion)) return false;
    try {
        m_dataset->remove();
    } catch (const AbortOperation&) {
        return false;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    m_messages.information(RecordFrame::kDeleted);
    return true;
}

bool NotesAttachmentsList::beginEdit()
{
    const Dataset::State state = m_dataset->state();
    // A row already being inserted or edited counts as success, so setText can be called
    // repeatedly during one edit.
    if (state == Dataset::State::Insert || state == Dataset::State::Edit) return true;
    if (state != Dataset::State::Browse || m_dataset->currentRow() < 0) return false;
    try {
        m_dataset->edit();
    } catch (const AbortOperation&) {
        return false;
    } catch (const DbError& e) {
        m_messages.error(e.message());
        return false;
    }
    return true;
}

QString NotesAttachmentsList::fitted(const QString& field, const QString& text) const
{
    const int column = m_dataset->fieldIndex(field);
    // An unknown field has no width to cut to, so its text comes back whole. With a width of 5,
    // "ABCDEFG" becomes "ABCDE".
    if (column < 0) return text;
    const FieldInfo& info = m_dataset->fieldInfo(column);
    return info.type == FieldType::Text && info.size > 0 ? text.left(info.size) : text;
}

bool NotesAttachmentsList::setText(const QString& field, const QString& text)
{
    if (!beginEdit()) return false;
    // An empty text is stored as null, not as an empty string.
    m_dataset->setValue(field, text.isEmpty() ? QVariant() : QVariant(fitted(field, text)));
    return true;
}

void NotesAttachmentsList::cutTexts(Dataset& d) const
{
    for (int c = 0; c < d.fieldCount(); ++c) {
        const FieldInfo& info = d.fieldInfo(c);
        if (info.type != FieldType::Text || info.size <= 0) continue;
        const QVariant v = d.value(info.name);
        // Catches values that were set without fitted, such as those from newRecord or a bound
        // control. Only texts that are too long are written back, so nulls and fitting values stay
        // as they are.
        if (!v.isNull() && v.toString().size() > info.size) d.setValue(info.name, v.toString().left(info.size));
    }
}

PickedAccount NotesAttachmentsList::account(const QString& accountCode)
{
    PickedAccount a;
    if (accountCode.isEmpty()) return a;
    try {
        Query q(m_session.db, m_session.db.defaultTransaction());
        q.prepare(
            QStringLiteral("select CARIKOD, FIRMA_ADI, ILGILI, YETKILI1, TEL1, CEP_TEL, ADRES, ILCE, IL, ULKE, "
                           "E_MAIL, V_DAIRESI, V_NO, SEVKADRESI from FIRMALAR where SIRKETKODU = :sirket and "
                           "CARIKOD = :cari"));
        q.bind(QStringLiteral("sirket"), sqlValue(m_session.ctx.aktifsirketkodu));
        q.bind(QStringLiteral("cari"), sqlValue(accountCode));
        q.execute();
        if (q.next()) {
            // The order must match the select list, since values are taken by index: column 5,
            // CEP_TEL, goes to cepTel. Adding a column means changing both.
            QString* fields[] = {&a.carikod, &a.firmaAdi, &a.ilgili, &a.yetkili1,  &a.tel1,
                                 &a.cepTel,  &a.adres,    &a.ilce,   &a.il,        &a.ulke,
                                 &a.eMail,   &a.vDairesi, &a.vNo,    &a.sevkAdresi};
            for (size_t i = 0; i < std::size(fields); ++i) *fields[i] = q.value(static_cast<int>(i)).toString();
        }
        q.close();
    } catch (const DbError& e) {
        m_messages.error(e.message());
        // A fresh empty result is returned, so a failure partway never hands out a half-filled
        // account.
        return {};
    }
    return a;
}

}  // namespace nor::shell
