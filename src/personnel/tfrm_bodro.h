#pragma once

#include "payrollbook.h"
#include "personnelrecordwindow.h"
#include "sitemovementposting.h"

#include <QHash>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace nor::personnel {

/// @brief "BODRO": the monthly payrolls of the employee the personnel card
/// opened it for, or of the company after a listing. A new payroll takes
/// the parameters' defaults and the chosen employee's card and is computed
/// at once (`HESAPLA`), stored only by "Kaydet", which also posts the net
/// pay to the employee's account and, when parameter 34 asks for it, opens
/// the site posting. The list tab filters the company's payrolls and copies
/// the listed ones to another period.
class Tfrm_bodro : public PersonnelRecordWindow {
    Q_OBJECT
public:
    Tfrm_bodro(shell::Session& session, Messages& messages, QWidget* parent = nullptr);
    ~Tfrm_bodro() override;

    [[nodiscard]] static shell::ModuleWindowDefinition windowDefinition();

    /// The account whose payrolls the window opens on (the opener's
    /// selection); empty: the company's payrolls.
    QString carikodu;

    /// The personnel picker ("PERSONEL ARAMA"): the chosen card; the program's own unless a test puts its own.
    std::function<std::optional<columns::RecordValues>()> pickEmployee;
    /// The site posting dialog, shown with a saved payroll's inputs.
    std::function<void(const contracts::SiteMovementInputs& inputs)> postToSite;

    // Commands, as the buttons and menu items call them.
    /// "Carı Kart Arama": the employee of the payroll.
    void btn_cariaraClick();
    void btn_chClick();
    /// "LİSTELE": the company's payrolls by the list tab's filters.
    bool btn_listeleClick();
    /// "..." of the list tab: the chosen card's code into both code boxes.
    void btn_personelaraClick();
    /// "Kopyasını Oluştur": a new payroll with the current one's values.
    bool KopyasiniOlustur1Click();
    /// "Listedeki Bodroları Üstteki Döneme Kopyala".
    bool btn_donemekopyalaClick();
    /// "Bodro Bul": the newest listed payroll of the chosen employee.
    void BodroBul1Click();
    /// The prints of the "Rapor" menu: the payroll ("bodro1.frf", "bodro2.frf") or the list.
    bool yazdir(const QString& layoutFile, bool list);
    /// `HESAPLA` over the payroll shown, unless its amounts are typed by hand.
    bool hesapla();

    [[nodiscard]] const columns::ListStatement& shownList() const { return m_list; }
    /// The list tab's box of a criterion.
    [[nodiscard]] QWidget* filter(const QString& name) const { return m_filters.value(name); }

    QTabWidget* PageControl1;
    QCheckBox* chk_asgarielle;  ///< "A.Gecim İnd. Tutarı Eller Gir"
    QCheckBox* chk_tutarelle;   ///< "Tutarı Elle Yaz"
    QPushButton *btn_cariara, *btn_ch, *btn_listele, *btn_personelara, *btn_donemekopyala;
    QLabel* lbl_kayitsayisi;
    QLineEdit *edt_kopyaay, *edt_kopyayil, *edt_kopyadonem;
    QComboBox* cmb_kopyach;

protected:
    shell::RecordOutcome newRecord() override;
    shell::RecordOutcome saveRecord(bool isNew) override;
    void afterCancel() override;
    void loadData() override;
    shell::RecordOutcome removeStored(qint64 key) override { return book().remove(key); }
    void rowChanged() override;
    void listOpened(qint64 key) override;

private:
    void buildPages();
    void buildListPage(QWidget* page);
    void buildMenus();
    void applyPageLock();
    [[nodiscard]] PayrollBook book();
    [[nodiscard]] shell::CriteriaValues filterValues() const;
    void showFigures(const columns::RecordValues& row);

    QHash<QString, QWidget*> m_filters;
    bool m_copying = false;
};

}  // namespace nor::personnel
