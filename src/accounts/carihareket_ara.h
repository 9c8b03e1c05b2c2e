#pragma once

#include "carihareket_arasorgu.h"
#include "logincontext.h"

#include <QDialog>

#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace nor {
class DatasetModel;
class Messages;
}  // namespace nor

namespace nor::accounts {

/// "Cari Hareket Arama": picks one movement of the current company.
///
/// Caller protocol:
/// @code
///   Tfrm_carihareket_ara ara(session, messages, this);
///   const QString kayitno = ara.kayitsec();   // KAYITNO or "-1"
///   if (kayitno != QLatin1String("-1")) { … ara.t_cari_hareket().asString("EVRAKNO") … }
/// @endcode
class Tfrm_carihareket_ara : public QDialog {
    Q_OBJECT
public:
    Tfrm_carihareket_ara(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_carihareket_ara() override;

    /// Shows the picker modally: the chosen movement's `KAYITNO` as text, or
    /// "-1" when the user cancelled (also when he accepted an empty list).
    QString kayitsec();
    [[nodiscard]] QString resultFor(int code) const;

    [[nodiscard]] Dataset& t_cari_hareket() { return m_sorgu.t_cari_hareket(); }

    // Handlers, as the controls call them.
    void FormShow();
    void edt_araChange(const QString& text);
    void DBGrid1TitleClick(const QString& field);
    void DBGrid1DblClick();
    void btn_evetClick();

    QComboBox* cbx_aranacak;
    QLineEdit* edt_ara;
    QTableView* DBGrid1;
    QPushButton* btn_evet;
    QPushButton* btn_hayir;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void guarded(const std::function<void()>& work);
    void arrangeColumns();

    Messages& m_messages;
    CarihareketAraSorgu m_sorgu;
    std::unique_ptr<DatasetModel> m_model;
    bool m_shown = false;
};

}  // namespace nor::accounts
