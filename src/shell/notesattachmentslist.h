#pragma once

#include "logincontext.h"
#include "rights.h"

#include <QString>
#include <QVariantHash>

#include <memory>

namespace nor {
class Dataset;
class Messages;
}  // namespace nor

namespace nor::shell {

/// The fields of a picked account that notes and references take.
struct PickedAccount {
    QString carikod, firmaAdi, ilgili, yetkili1, tel1, cepTel;
    QString adres, ilce, il, ulke, eMail, vDairesi, vNo, sevkAdresi;
    [[nodiscard]] bool isEmpty() const { return carikod.isEmpty(); }
};

/// @brief What the notes and the attachments of a record share: one table's
/// rows listed under a condition, and the commands "Yeni", "Kaydet",
/// "İptal" and "Sil" on them, each post and delete committed at once.
///
/// These lists have no rights of their own: the window that opens them
/// checks its own `EKVERIGIR` (mayOpen). Texts are cut to their column's
/// width before they are written.
class NotesAttachmentsList {
public:
    virtual ~NotesAttachmentsList();
    NotesAttachmentsList(const NotesAttachmentsList&) = delete;
    NotesAttachmentsList& operator=(const NotesAttachmentsList&) = delete;

    /// The opener's check: its `EKVERIGIR` right (refused with the base text
    /// and `suffix`), then a record key (none: nothing happens, no message).
    [[nodiscard]] static bool mayOpen(const Rights& openerRights, qint64 recordKey, Messages& messages,
                                      const QString& suffix = QStringLiteral(".(Yetki:EkVeriGir)"));

    Dataset& dataset() { return *m_dataset; }
    Session& session() { return m_session; }
    Messages& messages() { return m_messages; }

    bool yeni();
    /// Posts a pending insert or edit.
    bool kaydet();
    bool iptal();
    /// Asks, deletes the current row and says so.
    bool sil();

    /// Puts the current row into edit unless a row is being inserted or
    /// edited already; false when there is no row or the edit failed.
    bool beginEdit();
    /// beginEdit, then the text cut to the column's width; false when the
    /// row could not be put into edit.
    bool setText(const QString& field, const QString& text);
    /// A text cut to the width of the dataset's column `field`.
    [[nodiscard]] QString fitted(const QString& field, const QString& text) const;

    /// The account picked by its code, read from the company's accounts;
    /// empty when there is none.
    [[nodiscard]] PickedAccount account(const QString& accountCode);

protected:
    NotesAttachmentsList(Session& session, Messages& messages, QString table, QString generator);

    /// Lists the table's rows under `condition` (" and …" with bound values),
    /// all of them fetched. False, after the database's message, on failure.
    bool openWhere(const QString& condition, const QVariantHash& params, const QString& orderBy = {});
    /// The window's defaults of a new row.
    virtual void newRecord(Dataset& dataset) = 0;

private:
    void cutTexts(Dataset& dataset) const;

    Session& m_session;
    Messages& m_messages;
    QString m_table;
    std::unique_ptr<Dataset> m_dataset;
};

}  // namespace nor::shell
