/*
 * Builds a window around a schedule panel, with a date box and button above it and one print entry
 * in its menu. The constructor only lays out the widgets. loadData() puts today's date in the box
 * and runs the first build through the same method as the button. A successful build replaces the
 * kept schedule and redraws the panel, and printing reads its period from that kept schedule, not
 * from the box.
 */
#include "tfrm_ustalar.h"

#include "messages.h"
#include "reportoutputs.h"
#include "rights.h"
#include "schedulepanel.h"
#include "typeddate.h"
#include "windowrules.h"

#include <QAction>
#include <QBoxLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::contracts {

const QString Tfrm_ustalar::kNoPrintRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki.Yazdır)");
const QString Tfrm_ustalar::kBadOffset =
    QStringLiteral("Usta Programı Parametresi Geçerli Bir Gün Sayısı Değil. Ekran Parametrelerini Düzeltiniz.");

// Static because the constructor passes the result to its base class, before this object's own
// members exist.
shell::ModuleWindowDefinition Tfrm_ustalar::windowDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = QStringLiteral("sozlesme");
    d.windowKey = QStringLiteral("ustalar");
    d.caption = QStringLiteral("İş Programı");
    d.showsGrid = false;
    return d;
}

Tfrm_ustalar::Tfrm_ustalar(shell::Session& session, Messages& messages, shell::CraftsmanScheduleRequest request,
                           QWidget* parent)
    : ModuleWindow(session, messages, windowDefinition(), parent), m_request(std::move(request))
{
    setObjectName(QStringLiteral("Tfrm_ustalar"));
    // These actions come from the base window; here they are hidden, not removed, so the base can
    // still refer to them.
    for (QAction* a : {Kaydet1, Yeni1, Sil1, ptal1, Degistir1, Arama1, Notlar1}) a->setVisible(false);
    panel->hide();
    lbl_kilit->hide();
    resize(1260, 860);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Başlangıç Günü"), body));
    edt_tarih = new QLineEdit(body);
    edt_tarih->setObjectName(QStringLiteral("EsDateEdit1"));
    makeTypedBox(edt_tarih);
    top->addWidget(edt_tarih);
    btn_ustaprogrami = new QPushButton(QStringLiteral("Usta Programı"), body);
    btn_ustaprogrami->setObjectName(QStringLiteral("btn_ustaprogrami"));
    top->addWidget(btn_ustaprogrami);
    top->addStretch(1);
    column->addLayout(top);
    m_panel = new SchedulePanel(false, body);
    // The four list and table pointers are aliases of the panel's widgets, so they are valid only
    // as long as the panel is.
    tbl_program = m_panel->tbl_program;
    lst_musteriler = m_panel->lst_musteriler;
    lst_dogalgaz = m_panel->lst_dogalgaz;
    lst_kolon = m_panel->lst_kolon;
    column->addWidget(m_panel, 1);
    qobject_cast<QBoxLayout*>(layout())->insertWidget(bodyPosition(), body, 1);
    connect(btn_ustaprogrami, &QPushButton::clicked, this, [this] { UstaProgramiClick(); });
    m_outputs = std::make_unique<shell::ReportOutputs>(session, messages, this);
    QMenu* reports = menuBar->addMenu(QStringLiteral("Raporlar"));
    MusteriUstaProgramiBas1 = reports->addAction(QStringLiteral("Müşteri-Usta Programı Bas"));
    MusteriUstaProgramiBas1->setObjectName(QStringLiteral("MusteriUstaProgramiBas1"));
    connect(MusteriUstaProgramiBas1, &QAction::triggered, this, [this] { MusteriUstaProgramiBas1Click(); });
}

// Defined here because the unique_ptr member needs the complete ReportOutputs type, which the
// header only forward declares.
Tfrm_ustalar::~Tfrm_ustalar() = default;

bool Tfrm_ustalar::MusteriUstaProgramiBas1Click()
{
    // The right is tested before the schedule, so a user without it gets the warning even when
    // nothing has been built.
    if (!rights().has(shell::Right::RAPOR)) {
        messages().warning(kNoPrintRight);
        return false;
    }
    // The window builds on show: without a schedule there is no period to print.
    if (!m_schedule.firstDay.isValid()) return false;
    // Retyping the box from 01.03.2025 to 15.03.2025 without pressing the button still prints the
    // period on screen.
    return outputs().printLayout(
        CraftsmanSchedule::kCustomersLayout,
        CraftsmanSchedule::customersOfPeriod(session().ctx.aktifsirketkodu, m_schedule.firstDay));
}

void Tfrm_ustalar::loadData()
{
    // Adding the flag with OR keeps the other window states as they are.
    setWindowState(windowState() | Qt::WindowMaximized);
    edt_tarih->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    UstaProgramiClick();
}

bool Tfrm_ustalar::UstaProgramiClick()
{
    std::optional<Schedule> built = SchedulePanel::build(session(), messages(), edt_tarih, m_request.offset);
    // A failed build leaves the previous schedule both shown and printable.
    if (!built) return false;
    // Stored before it is shown, because the move empties the local result.
    m_schedule = std::move(*built);
    m_panel->showSchedule(m_schedule);
    return true;
}

}  // namespace nor::contracts
