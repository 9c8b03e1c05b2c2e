// The work-order window's planner page, the layout that follows the active
// page, the result colours of its lists and the sub-customer and task-giver
// pickers.

#include "tfrm_isprogrami.h"

#include "database.h"
#include "dataset.h"
#include "fileerrortext.h"
#include "menuparameters.h"
#include "messages.h"
#include "plannerweekmodel.h"
#include "urlopener.h"
#include "workordercaptions.h"
#include "workorderpages.h"
#include "workorderplan.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <QVBoxLayout>

namespace nor::translation {

using columns::RecordValues;

namespace {

/// Paints the result column of a work-order list by its value: waiting
/// money green, cancelled the tooltip colour, done red.
class ResultColours : public QStyledItemDelegate {
public:
    // The column is passed as a function and not as a number, because the position of SONUC
    // depends on the rows the list holds at the time. It is asked again for each cell drawn.
    ResultColours(std::function<int()> resultColumn, QObject* parent)
        : QStyledItemDelegate(parent), m_resultColumn(std::move(resultColumn))
    {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class must run first. It fills the option from the model, background included,
        // and would otherwise overwrite the colour chosen below.
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the result cell is coloured, not the whole row. A negative answer from the function
        // matches no valid cell, so a list without the column stays plain.
        if (index.column() != m_resultColumn()) return;
        // The text is compared exactly, letter case included. A value other than the three below
        // keeps the background the base class gave it.
        const QString result = index.data().toString();
        if (result == QLatin1String("BEKLIYOR"))
            option->backgroundBrush = QColor(0xC0, 0xDC, 0xC0);
        else if (result == QStringLiteral("İPTAL"))
            option->backgroundBrush = QToolTip::palette().color(QPalette::ToolTipBase);
        else if (result == QLatin1String("TAMAMLANDI"))
            option->backgroundBrush = QColor(Qt::red);
    }

private:
    std::function<int()> m_resultColumn;
};

}  // namespace

// Builds the planner page, its menu entries, the list colours and the link between dates and
// times. The tabs, the Raporlar1 menu, both lists and the boxes of the start and end dates must
// exist already: the first ones are used at once, and a date box missing from m_editors is
// silently left unconnected.
void Tfrm_isprogrami::buildPlan()
{
    pnl_plan = new QWidget(pages);
    pnl_plan->setObjectName(QStringLiteral("pnl_plan"));
    auto* layout = new QHBoxLayout(pnl_plan);
    auto* left = new QVBoxLayout;
    takvim_plan = new QCalendarWidget(pnl_plan);
    takvim_plan->setObjectName(QStringLiteral("takvim_plan"));
    // Month and day names are Turkish whatever language the system is set to.
    takvim_plan->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    left->addWidget(takvim_plan);
    left->addStretch(1);
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    auto* head = new QHBoxLayout;
    btn_plangeri = new QPushButton(QStringLiteral("<"), pnl_plan);
    btn_plangeri->setToolTip(QStringLiteral("Gerş"));
    btn_planileri = new QPushButton(QStringLiteral(">"), pnl_plan);
    btn_planileri->setToolTip(QStringLiteral("İleri"));
    auto* title = new QLabel(WorkOrderPlan::kTitle, pnl_plan);
    title->setAlignment(Qt::AlignCenter);
    head->addWidget(btn_plangeri);
    head->addWidget(title, 1);
    head->addWidget(btn_planileri);
    right->addLayout(head);
    m_planModel = new shell::PlannerWeekModel(this);
    DBPlanner1 = new QTableView(pnl_plan);
    DBPlanner1->setObjectName(QStringLiteral("DBPlanner1"));
    DBPlanner1->setModel(m_planModel);
    // Read-only: work orders are changed on the entry page, not in the planner.
    DBPlanner1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBPlanner1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    DBPlanner1->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    right->addWidget(DBPlanner1, 1);
    layout->addLayout(right, 1);
    pages->addTab(pnl_plan, QStringLiteral("Plan"));
    // The clicked day becomes the first day shown; it is not moved back to the start of its week.
    connect(takvim_plan, &QCalendarWidget::clicked, this, [this](const QDate& day) { showPlan(day); });
    // Steps from the first day the model shows and not from the calendar's selection: a planner
    // beginning on the 15th goes to the 8th. If the model has no valid day yet, the result is
    // invalid too and showPlan() uses today.
    connect(btn_plangeri, &QPushButton::clicked, this, [this] { showPlan(m_planModel->firstDay().addDays(-7)); });
    connect(btn_planileri, &QPushButton::clicked, this, [this] { showPlan(m_planModel->firstDay().addDays(7)); });
    // The planner follows whatever the window lists.
    connect(&dataset(), &Dataset::reset, this, [this] {
        // A hidden planner is not refreshed, as followPage() fills it when its page is opened. A
        // visible one keeps its first day, so a new search does not move the user to another week.
        if (pages->currentWidget() == pnl_plan) showPlan(m_planModel->firstDay());
    });

    PlaniHtmKaydet1 = Raporlar1->addAction(QStringLiteral("Planı Htm Olarak Kaydet"));
    PlaniYazdir1 = Raporlar1->addAction(QStringLiteral("Planı Yazdır"));
    connect(PlaniHtmKaydet1, &QAction::triggered, this, [this] { PlaniHtmKaydet1Click(); });
    connect(PlaniYazdir1, &QAction::triggered, this, [this] { PlaniYazdir1Click(); });

    // The result colours of the main list and of the tasks.
    grid->setItemDelegate(new ResultColours([this] { return dataset().fieldIndex(QStringLiteral("SONUC")); }, grid));
    // A view does not take ownership of its delegate, so each delegate gets its view as parent and
    // is deleted with it. The function looks at m_taskRows when a cell is drawn, not here.
    grd_gorevler->setItemDelegate(
        new ResultColours([this] { return m_taskRows->fieldIndex(QStringLiteral("SONUC")); }, grd_gorevler));

    // The start and end dates carry their day into the planner's times.
    for (const auto& [date, time] :
         {std::pair{"BASLAMATARIHI", "BASLAMASAATI"}, std::pair{"BITISTARIHI", "BITISSAATI"}})
        if (auto* box = qobject_cast<QLineEdit*>(m_editors.value(QString::fromLatin1(date))))
            connect(box, &QLineEdit::editingFinished, this,
                    [this, d = QString::fromLatin1(date), t = QString::fromLatin1(time)] {
                        // editingFinished also comes when the box merely loses the focus, so a
                        // locked record has to be turned away here.
                        if (isRecordLocked()) return;
                        RecordValues r = readControls();
                        const QDateTime day = r.values.value(d).toDateTime();
                        // An empty or unreadable date leaves the planner's time as it was.
                        if (!day.isValid()) return;
                        // The time of day already chosen stays; the date is the box's.
                        const QDateTime old = r.values.value(t).toDateTime();
                        // With the start date changed to 12 May and a start time of 10 May 14:30,
                        // the time becomes 12 May 14:30. If no time was set yet, the date box's
                        // own time of day is taken, midnight for a plain date.
                        r.set(t, QDateTime(day.date(), old.isValid() ? old.time() : day.time()));
                        fill(r);
                    });
}

// Opening the page brings the planner back to today, whatever week was shown before. Setting the
// calendar's date does not emit clicked, so the plan has to be filled by a call of its own.
void Tfrm_isprogrami::planShown()
{
    takvim_plan->setSelectedDate(QDate::currentDate());
    showPlan(takvim_plan->selectedDate());
}

// The one place that fills the planner model. The items are made anew from the window's current
// rows at each call, and an invalid first day is replaced by today.
void Tfrm_isprogrami::showPlan(const QDate& firstDay)
{
    m_planModel->setItems(WorkOrderPlan::items(dataset()), firstDay.isValid() ? firstDay : QDate::currentDate(), true,
                          WorkOrderPlan::display());
}

// Writes the plan as an HTML page and opens it. The rows come from the window's list, so this also
// works when the planner page has not been opened yet. The result tells whether the page could be
// written and then opened.
bool Tfrm_isprogrami::PlaniHtmKaydet1Click()
{
    // Before the planner is first shown the model may have no valid day; the page then starts
    // today.
    const QDate first = m_planModel->firstDay().isValid() ? m_planModel->firstDay() : QDate::currentDate();
    // The page is the program folder's, never wherever the process happens to stand.
    const QString path = QDir(m_session.ctx.programyolu).filePath(QStringLiteral("test.htm"));
    QFile file(path);
    // Truncating drops the previous plan completely, so a shorter page leaves no remains of a
    // longer one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        messages().warning(
            QStringLiteral("%1 yazılamadı: %2").arg(QDir::toNativeSeparators(path), fileErrorText(file)));
        return false;
    }
    file.write(WorkOrderPlan::html(WorkOrderPlan::items(dataset()), first).toUtf8());
    // Closed before opening, so that the buffered text is on disk when another program reads the
    // file.
    file.close();
    // When openPlan is set it takes the place of the system's document opener, and its answer
    // becomes the result.
    if (openPlan) return openPlan(path);
    return shell::openDocument(path);
}

// Prints the same HTML that the save command writes, so paper and file agree.
bool Tfrm_isprogrami::PlaniYazdir1Click()
{
    const QDate first = m_planModel->firstDay().isValid() ? m_planModel->firstDay() : QDate::currentDate();
    QPrinter printer;
    // Set before the dialog is created, so the user starts from landscape and can still change it
    // there.
    printer.setPageOrientation(QPageLayout::Landscape);
    // When confirmPrint is set it is asked instead of the print dialog. Either way a refusal ends
    // the method before anything is printed.
    if (confirmPrint) {
        if (!confirmPrint(printer)) return false;
    } else {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) return false;
    }
    QTextDocument document;
    document.setHtml(WorkOrderPlan::html(WorkOrderPlan::items(dataset()), first));
    document.print(&printer);
    return true;
}

// Adapts the window to the active page. It can be called again at any time, as each call sets the
// visibility and height afresh from the current page.
void Tfrm_isprogrami::followPage()
{
    // The wide pages take the whole window; the others leave room for the lists.
    QWidget* page = pages->currentWidget();
    const bool wide = page == pnl_plan || page == pnl_analiz || page == pnl_malzeme || page == pnl_gorevler;
    lists->setVisible(!wide);
    if (wide) {
        // setFixedHeight() in the other branch sets both the minimum and the maximum height, so
        // both have to be released before the page can grow.
        pnl_ust->setMinimumHeight(0);
        pnl_ust->setMaximumHeight(QWIDGETSIZE_MAX);
    } else {
        pnl_ust->setFixedHeight(kUpperPagesHeight);
    }
    // The search box belongs to the lists: it goes with them on a wide page, and also while the
    // list fills the screen.
    edt_ara->setVisible(!wide && !m_listFullScreen);
    if (page == pnl_plan) planShown();
}

// Copies name, telephones, mail and address of the chosen card into the sub-customer's boxes. As
// with the other pickers, the record is unlocked only after a choice was made.
bool Tfrm_isprogrami::AltMusteriAra1Click()
{
    if (isRecordLocked() && !hasRecord()) return false;
    const auto card = pick(QStringLiteral("PROGRAM YAPILACAK MÜŞTERİ ARAMA"), m_request.listAccount, {});
    if (!card) return false;
    if (isRecordLocked() && !btn_degistirClick()) return false;
    // Reads a column of the card as text; a column the card lacks gives an empty string.
    const auto v = [&](const char* column) { return card->values.value(QString::fromLatin1(column)).toString(); };
    RecordValues r = readControls();
    r.set(QStringLiteral("ALTMUSTERIADI"), card->firmaAdi);
    // Two card columns share one box, joined by a space. The address below is joined in the same
    // way from street, district and province.
    r.set(QStringLiteral("ALTMUSTERITEL"), v("TEL1") + QLatin1Char(' ') + v("CEP_TEL"));
    r.set(QStringLiteral("ALTMUSTERIEMAIL"), v("E_MAIL"));
    r.set(QStringLiteral("ALTMUSTERIADRESI"), v("ADRES") + QLatin1Char(' ') + v("ILCE") + QLatin1Char(' ') + v("IL"));
    fill(r);
    return true;
}

// Stores code and name together, so the two always come from the same card.
bool Tfrm_isprogrami::GorevVerenAra1Click()
{
    if (isRecordLocked() && !hasRecord()) return false;
    const auto card = pick(QStringLiteral("GÖREVİ VEREN ARAMA"), {}, {});
    if (!card) return false;
    if (isRecordLocked() && !btn_degistirClick()) return false;
    RecordValues r = readControls();
    r.set(QStringLiteral("GOREVVERENKODU"), card->carikod);
    r.set(QStringLiteral("GOREVVERENADI"), card->firmaAdi);
    fill(r);
    return true;
}

// Puts the captions of the login language on labels, groups, tabs and menus. It may run more than
// once: buildProductPages() calls it again for the labels that did not exist before. A file with
// fewer lines leaves the remaining captions unchanged.
void Tfrm_isprogrami::applyForeignCaptions()
{
    if (!opensInLoginLanguage()) return;
    const WorkOrderCaptionSet set = WorkOrderCaptions::read(m_session.ctx.programyolu, m_session.ctx.dil);
    // Line n of the window's file: the boxes whose captions it gives ("#": a
    // group by its name), then from line 36 the pages.
    static const char* const targets[] = {
        "CARIKOD",        "TEL1",          "ADRES",           "MUSTERIIL",        "MUSTERIEMAIL",    "FIRMAYETKILISI",
        "ALTMUSTERIADI",  "ALTMUSTERITEL", "ALTMUSTERIEMAIL", "ALTMUSTERIADRESI", "#grp_musteri",    "#grp_evrak",
        "KAYITNO",        "ISLEMTARIHI",   "BASLAMATARIHI",   "BITISTARIHI",      "FISNO",           "EVRAKNO",
        "EVRAKKAYITTURU", "SERVISSEKLI",   "ONEMSEVIYESI",    "PERSONELTANIMI",   "BOLGEKODU",       "KAYDIALANADI",
        "PERSONELKODU",   "ISTURU",        "SIKAYET",         "ACIKLAMA",         "SONUC",           "DURUMU",
        "#grp_uyari",     "TESLIMTARIHI",  "TESLIMEDENADI",   "TOPLAMTUTAR",      "COZUM #grp_cozum"};
    const QList<QWidget*> tabs{panel,        pnl_urun,     pnl_cikis,    pnl_malzeme, pnl_detay,
                               pnl_gorevler, pnl_resimler, pnl_raporlar, pnl_analiz,  pnl_plan};
    const QList<QLabel*> labels = findChildren<QLabel*>();
    for (int n = 0; n < set.window.size(); ++n) {
        const QString& caption = set.window.at(n);
        if (n < int(std::size(targets))) {
            if (!targets[n]) continue;
            // One line may serve several targets, separated by spaces: the last one gives its text
            // both to the COZUM box's label and to the group grp_cozum.
            for (const QString& target : QString::fromLatin1(targets[n]).split(QLatin1Char(' '))) {
                if (target.startsWith(QLatin1Char('#'))) {
                    // A group is searched by object name without the "#". The groups of the
                    // product pages are not found until those pages are built, and are then
                    // captioned by the later call.
                    if (auto* group = findChild<QGroupBox*>(target.mid(1))) group->setTitle(caption);
                    continue;
                }
                // The box's caption, on every page the column shows.
                const QWidget* box = m_editors.value(target);
                // The maps are read directly, because going through editor() or secondEditor()
                // would build the product pages just to caption them.
                const QWidget* second = m_secondEditors.value(target);
                // A label without a buddy returns null, and so does an unknown column. The tests
                // for null boxes keep such a label from being taken for a match and overwritten.
                for (QLabel* label : labels)
                    if (box && (label->buddy() == box || (second && label->buddy() == second))) label->setText(caption);
            }
        } else if (QWidget* page = tabs.value(n - int(std::size(targets)))) {
            // A page that is not among the tabs has index -1 and is passed over; lines beyond the
            // ten pages find no page at all.
            if (const int at = pages->indexOf(page); at >= 0) pages->setTabText(at, caption);
        }
    }
    // Each line read also goes into the hidden mail box, emptied before each
    // of the two files: the top-menu file's lines are what it keeps.
    memo_mail->setPlainText(set.menu.join(QLatin1Char('\n')));
    // The company code is appended directly, with no separator. An empty title leaves the window's
    // own.
    if (!set.title.isEmpty()) setWindowTitle(set.title + m_session.ctx.aktifsirketkodu);
    // The top menu's lines 1 to 11 and 26.
    QList<QAction*> items{Kaydet1,
                          Yeni1,
                          Sil1,
                          ptal1,
                          Degistir1,
                          m_searchMenu->menuAction(),
                          Diger1->menuAction(),
                          Raporlar1->menuAction(),
                          m_toolsMenu->menuAction(),
                          Kapat1,
                          Arama1};
    for (int n = 0; n < set.menu.size(); ++n) {
        if (n < items.size()) items.at(n)->setText(set.menu.at(n));
        if (n == 25) m_printMenu->menuAction()->setText(set.menu.at(n));
    }
}

}  // namespace nor::translation
