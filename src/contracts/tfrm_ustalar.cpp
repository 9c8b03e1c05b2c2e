#include "tfrm_ustalar.h"

#include "messages.h"
#include "reportoutputs.h"
#include "rights.h"
#include "typeddate.h"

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
    edt_tarih->setPlaceholderText(QStringLiteral("gg.aa.yyyy"));
    top->addWidget(edt_tarih);
    btn_ustaprogrami = new QPushButton(QStringLiteral("Usta Programı"), body);
    btn_ustaprogrami->setObjectName(QStringLiteral("btn_ustaprogrami"));
    top->addWidget(btn_ustaprogrami);
    top->addStretch(1);
    column->addLayout(top);
    tbl_program = new QTableWidget(0, 31, body);
    tbl_program->setObjectName(QStringLiteral("tbl_program"));
    tbl_program->setEditTriggers(QAbstractItemView::NoEditTriggers);
    column->addWidget(tbl_program, 3);
    auto* lists = new QHBoxLayout;
    const auto list = [&](QListWidget*& l, const char* name, const QString& caption) {
        auto* box = new QVBoxLayout;
        box->addWidget(new QLabel(caption, body));
        l = new QListWidget(body);
        l->setObjectName(QString::fromLatin1(name));
        box->addWidget(l);
        lists->addLayout(box);
    };
    list(lst_musteriler, "lst_musteriler", QStringLiteral("Müşteri Adı"));
    list(lst_dogalgaz, "lst_dogalgaz", QStringLiteral("Müşteri Adı - Dogalgaz"));
    list(lst_kolon, "lst_kolon", QStringLiteral("Müşteri Adı - Kolon"));
    column->addLayout(lists, 1);
    qobject_cast<QBoxLayout*>(layout())->insertWidget(bodyPosition(), body, 1);
    connect(btn_ustaprogrami, &QPushButton::clicked, this, [this] { UstaProgramiClick(); });
    m_outputs = std::make_unique<shell::ReportOutputs>(session, messages, this);
    QMenu* reports = menuBar->addMenu(QStringLiteral("Raporlar"));
    MusteriUstaProgramiBas1 = reports->addAction(QStringLiteral("Müşteri-Usta Programı Bas"));
    MusteriUstaProgramiBas1->setObjectName(QStringLiteral("MusteriUstaProgramiBas1"));
    connect(MusteriUstaProgramiBas1, &QAction::triggered, this, [this] { MusteriUstaProgramiBas1Click(); });
}

Tfrm_ustalar::~Tfrm_ustalar() = default;

bool Tfrm_ustalar::MusteriUstaProgramiBas1Click()
{
    if (!rights().has(shell::Right::RAPOR)) {
        messages().warning(kNoPrintRight);
        return false;
    }
    // The window builds on show: without a schedule there is no period to print.
    if (!m_schedule.firstDay.isValid()) return false;
    return outputs().printLayout(
        CraftsmanSchedule::kCustomersLayout,
        CraftsmanSchedule::customersOfPeriod(session().ctx.aktifsirketkodu, m_schedule.firstDay));
}

void Tfrm_ustalar::loadData()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    edt_tarih->setText(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    UstaProgramiClick();
}

bool Tfrm_ustalar::UstaProgramiClick()
{
    bool read = true;
    const QString text = edt_tarih->text().trimmed();
    const QDate chosen = text.isEmpty() ? QDate() : displayformat::parseDate(text, QDate::currentDate(), &read);
    if (!chosen.isValid() || !read) {
        messages().warning(CraftsmanSchedule::kNoDate);
        edt_tarih->setFocus();
        return false;
    }
    const std::optional<QDate> first = CraftsmanSchedule::firstDay(chosen, m_request.offset);
    if (!first) {
        messages().warning(kBadOffset);
        return false;
    }
    if (!runReportingErrors(messages(),
                            [&] { m_schedule = CraftsmanSchedule(session().db, session().ctx).build(*first); }))
        return false;
    QStringList headings{QStringLiteral("Usta Adı")};
    const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    for (int k = 0; k < 30; ++k) headings << turkish.toString(first->addDays(k), QStringLiteral("dddd.dd.MM.yy"));
    tbl_program->setHorizontalHeaderLabels(headings);
    tbl_program->setRowCount(static_cast<int>(m_schedule.rows.size()));
    for (int r = 0; r < m_schedule.rows.size(); ++r) {
        const ScheduleRow& row = m_schedule.rows.at(r);
        tbl_program->setItem(r, 0, new QTableWidgetItem(row.craftsman));
        for (int k = 0; k < 30; ++k) {
            auto* cell = new QTableWidgetItem(row.days[static_cast<size_t>(k)]);
            if (!cell->text().isEmpty()) cell->setBackground(QColor(0, 128, 128));
            tbl_program->setItem(r, k + 1, cell);
        }
    }
    for (const auto& [widget, names] :
         {std::pair{lst_musteriler, &m_schedule.customers}, std::pair{lst_dogalgaz, &m_schedule.waitingGas},
          std::pair{lst_kolon, &m_schedule.waitingColumn}}) {
        widget->clear();
        widget->addItems(*names);
    }
    return true;
}

}  // namespace nor::contracts
