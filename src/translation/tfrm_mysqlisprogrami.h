#pragma once

#include "tablerecords.h"
#include "workordermysqlcopy.h"

#include <QDialog>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QTableView;

namespace nor {
class Dataset;
class Messages;
namespace shell {
struct Session;
}
}  // namespace nor

namespace nor::translation {

/// @brief "NORELSA Yazılım Firebird-Mysql  Transfer Modülü": the work orders
/// to copy on the left, the rows on the MySQL server on the right.
class Tfrm_mysqlisprogrami : public QDialog {
    Q_OBJECT
public:
    static const QString kConnected;  ///< "Bağlandı"
    static const QString kFailed;     ///< "Bağlantı Başarısız"

    Tfrm_mysqlisprogrami(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_mysqlisprogrami() override;

    /// The server of the settings. Unset: Qt's MySQL driver.
    std::function<std::unique_ptr<WorkOrderMysqlServer>(const MysqlSettings&)> connectServer;

    /// The work orders the copy takes (the opener's, or the company's).
    void setSource(const columns::ListStatement& statement);
    /// Shown: connects from the settings file; the status says how it went.
    void connectFromSettings();
    bool btn_aktarClick();          ///< "AKTAR"
    bool btn_listeleClick();        ///< "Tümünü Listele"
    bool btn_silClick();            ///< "Aktarılmış Kaydı Sil"
    void TumKayitlariGetirClick();  ///< "Tüm Kayıtları Getir"
    [[nodiscard]] Dataset& sourceRows() { return *m_source; }
    [[nodiscard]] QStandardItemModel& targetRows() { return *m_target; }

    QLabel* lbl_durum;
    QTableView *grd_kaynak, *grd_hedef;
    QPushButton *btn_aktar, *btn_listele, *btn_sil;
    QLabel* lbl_tumu;

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    shell::Session& m_session;
    Messages& m_messages;
    std::unique_ptr<Dataset> m_source;
    columns::ListStatement m_sourceStatement;
    QStandardItemModel* m_target;
    std::unique_ptr<WorkOrderMysqlServer> m_server;
    QList<QVariant> m_targetKeys;
};

}  // namespace nor::translation
