#pragma once

#include "contacts.h"
#include "messagingwindowparts.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;

namespace nor {
class DataGrid;
class Dataset;
class Messages;
}  // namespace nor
namespace nor::shell {
struct Session;
}

namespace nor::messaging {

/// "Alt Departman - Çalışan": the departments and employees of one account,
/// newest first, with the editors of the current one below.
class Tfrm_altdepartman : public QDialog {
    Q_OBJECT
public:
    Tfrm_altdepartman(shell::Session& session, Messages& messages, QString carikod, QString title,
                      QWidget* parent = nullptr);
    ~Tfrm_altdepartman() override;

    [[nodiscard]] Dataset& list() { return *m_list; }
    [[nodiscard]] ColumnEditors& editors() { return m_editors; }

    /// "Kaydet": the editors written (a new contact, or on an empty list a
    /// new one with the start values); true when stored.
    bool btn_kaydetClick();
    /// "Yeni": a new contact with its start values in the editors.
    void btn_yeniClick();
    /// "Sil": the current contact deleted after the question.
    bool btn_silClick();
    /// "Değiştir": the editors take the focus.
    void btn_degistirClick();
    /// "...": another account for the contact.
    void btn_cariClick();

    /// The account picker: code and title; none when cancelled.
    std::function<std::optional<QHash<QString, QString>>()> pickAccount;

    QPushButton* btn_kaydet;
    QPushButton* btn_yeni;
    QPushButton* btn_sil;
    QPushButton* btn_degistir;
    QPushButton* btn_kapat;
    QPushButton* btn_cari;
    DataGrid* DBGrid1;

private:
    void reload(qint64 key);
    void showCurrent();
    void show(const columns::RecordValues& row);

    shell::Session& m_session;
    Messages& m_messages;
    QString m_carikod;
    QString m_title;
    Contacts m_book;
    ColumnEditors m_editors;
    std::unique_ptr<Dataset> m_list;
    columns::RecordValues m_row;
    QList<qint64> m_moved;  ///< contacts moved to another account while the window is open
};

}  // namespace nor::messaging
