#pragma once

#include "requests/messagingrequests.h"
#include "tablerecords.h"

#include <QDateTime>

namespace nor {
class Database;
}
namespace nor::shell {
struct LoginContext;
}

namespace nor::messaging {

/// @brief The quick task ("Görev Atama"): the opener's record becomes one
/// task of `GOREVLER`, given by the current user to a staff member.
/// "Görev &Oluştur" fills the task from the opener's values; it is stored,
/// in one unit of work, only by "&Görevi Kaydet" once a staff member is
/// chosen, so a dialog closed halfway leaves nothing behind.
class QuickTask {
public:
    static const QString kNoStaff;  ///< "Personeli Seçiniz"
    static const QString kSaved;    ///< "KAYIT EDİLDİ"

    QuickTask(Database& db, const shell::LoginContext& ctx);

    /// "Görev &Oluştur": the task's values from the opener's; once per dialog.
    void create(const shell::TaskWindowRequest& source, const QDateTime& now = QDateTime::currentDateTime());
    [[nodiscard]] bool isCreated() const { return m_created; }
    [[nodiscard]] bool isSaved() const { return m_key != 0; }

    /// The staff member who carries the task out.
    void setStaff(const QString& code, const QString& name);
    void setDescription(const QString& text);
    void setImportance(const QString& level);
    void setDocumentKind(const QString& word);
    void setDocumentNumber(const QString& number);
    [[nodiscard]] const columns::RecordValues& row() const { return m_row; }

    /// "&Görevi Kaydet": kNoStaff without a staff member; empty when stored
    /// (or when there is nothing to store). Throws DbError on a database
    /// failure, with nothing written.
    [[nodiscard]] QString save();
    [[nodiscard]] qint64 key() const { return m_key; }

private:
    Database& m_db;
    const shell::LoginContext& m_ctx;
    columns::RecordValues m_row;
    bool m_created = false;
    qint64 m_key = 0;
};

}  // namespace nor::messaging
