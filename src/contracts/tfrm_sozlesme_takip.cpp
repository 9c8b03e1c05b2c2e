// The contract window's follow-up commands: the notes a contract is paid
// by, the customer's balance summed again, and the windows of its survey,
// schedule and site bookkeeping.

#include "contractnotes.h"
#include "dataset.h"
#include "displayformat.h"
#include "exportdialog.h"
#include "exporttable.h"
#include "messages.h"
#include "projectfeeposting.h"
#include "recordframe.h"
#include "reportoutputs.h"
#include "requests/contractrequests.h"
#include "requests/portfoliorequests.h"
#include "schedulepanel.h"
#include "tfrm_sozlesme.h"
#include "tfrm_ustalar.h"
#include "windowcommand.h"
#include "windowrules.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

namespace nor::contracts {

using shell::Right;

// Needs a box layout on extra that ends in a stretch, and the menus Islemler1 and Raporlar1 and
// the tabs in pages already built. Most of the work is wiring: each control ends in a click method
// below, which checks the state of the record or the rights itself, so a control can stay enabled.
void Tfrm_sozlesme::buildFollowUpCommands(QWidget* extra)
{
    auto* column = qobject_cast<QBoxLayout*>(extra->layout());
    const auto addButton = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, extra);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        // With two items and the stretch, count() is 3 and the button goes to place 2, moving the
        // stretch to 3. The controls thus stand in the order they are added: btn_senet, the date
        // box, btn_ustaprogrami.
        column->insertWidget(column->count() - 1, b);  // above the stretch
        return b;
    };
    btn_senet = addButton("btn_senet", QStringLiteral("Senet"));
    Senet1 = Islemler1->addAction(QStringLiteral("Senetler"));
    Senet1->setObjectName(QStringLiteral("Senet1"));
    linkWindow(Senet1, portfolio::NoteWindowRequest::kWindowClass);
    linkWindow(btn_senet, portfolio::NoteWindowRequest::kWindowClass);
    connect(Senet1, &QAction::triggered, this, [this] { Senet1Click(); });
    connect(btn_senet, &QPushButton::clicked, this, [this] { Senet1Click(); });

    // The drawing fee, on "Proje Bilgileri" (usable while the contract is open).
    for (int i = 0; i < pages->count(); ++i) {
        // The tab is found by its caption, so this text must change together with the one on the
        // tab. Without a match the whole drawing fee row, buttons included, is not created.
        if (pages->tabText(i) != QLatin1String("Proje Bilgileri")) continue;
        auto* page = qobject_cast<QBoxLayout*>(pages->widget(i)->layout());
        auto* row = new QHBoxLayout;
        btn_projefirma = new QPushButton(QStringLiteral("..."), pages->widget(i));
        btn_projefirma->setObjectName(QStringLiteral("btn_projefirma"));
        btn_projefirma->setToolTip(QStringLiteral("Projeyi Cizen Firma Ekle"));
        btn_projefirma->setAutoDefault(false);
        btn_projetutari = new QPushButton(QStringLiteral("Proje Tutarını Cariye Alacak İşle"), pages->widget(i));
        btn_projetutari->setObjectName(QStringLiteral("btn_projetutari"));
        btn_projetutari->setAutoDefault(false);
        auto* hint = new QLabel(ProjectFeePosting::kFirmHint, pages->widget(i));
        // ProjeFirmaAra1Click and ProjeTutari1Click find the label by this object name, as no
        // member holds it. It starts hidden, appears once a firm is picked and is hidden again
        // after the posting has run.
        hint->setObjectName(QStringLiteral("lbl_projefirmahint"));
        hint->hide();
        row->addWidget(new QLabel(QStringLiteral("Proje Açıklama (Firma)"), pages->widget(i)));
        row->addWidget(btn_projefirma);
        row->addWidget(btn_projetutari);
        row->addWidget(hint);
        row->addStretch(1);
        page->insertLayout(page->count() - 1, row);
        connect(btn_projefirma, &QPushButton::clicked, this, [this] { ProjeFirmaAra1Click(); });
        connect(btn_projetutari, &QPushButton::clicked, this, [this] { ProjeTutari1Click(); });
    }

    // "Usta Programı" (Ctrl+U): the craftsman schedule, for a user with either special right.
    UstaProgram1 = shell::addWindowCommand(this, Islemler1, QStringLiteral("Usta Programı"),
                                           QKeySequence(Qt::CTRL | Qt::Key_U), [this] {
                                               // Either right is enough. A user with neither gets
                                               // no message; the command simply does nothing.
                                               if (rights().has(Right::OZELYETKI1) || rights().has(Right::OZELYETKI2))
                                                   openWindow(shell::CraftsmanScheduleRequest{});
                                           });
    UstaProgram1->setObjectName(QStringLiteral("UstaProgram1"));
    linkWindow(UstaProgram1, shell::CraftsmanScheduleRequest::kWindowClass);
    // "Usta Programı": the schedule from the day in its box, built into the panel under the list.
    edt_ustaprogramtarihi = new QLineEdit(extra);
    edt_ustaprogramtarihi->setObjectName(QStringLiteral("edt_ustaprogramtarihi"));
    makeTypedBox(edt_ustaprogramtarihi);
    // Today is only the starting value. UstaProgramiClick hands the box itself to the build, so
    // what the user typed there decides the day.
    edt_ustaprogramtarihi->setText(displayformat::formatDate(QDate::currentDate()));
    column->insertWidget(column->count() - 1, edt_ustaprogramtarihi);
    btn_ustaprogrami = addButton("btn_ustaprogrami", QStringLiteral("Usta Programı"));
    connect(btn_ustaprogrami, &QPushButton::clicked, this, [this] { UstaProgramiClick(); });
    pnl_ustaprogrami = new SchedulePanel(true, this);
    pnl_ustaprogrami->hide();
    // The panel goes directly below the list with a stretch of 1, so it takes a share of the
    // height once shown. While it is hidden the layout gives it no room.
    if (auto* windowLayout = qobject_cast<QBoxLayout*>(layout()); windowLayout && grid)
        windowLayout->insertWidget(windowLayout->indexOf(grid) + 1, pnl_ustaprogrami, 1);
    // Both signals end in scheduleContract. The flag tells whether the contract is only to be
    // shown or also opened for editing on the craftsman page.
    connect(pnl_ustaprogrami, &SchedulePanel::contractChosen, this,
            [this](qint64 key) { scheduleContract(key, false); });
    connect(pnl_ustaprogrami, &SchedulePanel::craftsmanWanted, this,
            [this](qint64 key) { scheduleContract(key, true); });
    connect(pnl_ustaprogrami, &SchedulePanel::exportWanted, this, [this] {
        // No export while a contract is being edited. The table is read inside the callback, so it
        // is taken from the panel at the time the dialog asks for it.
        if (!isRecordLocked()) return;
        ExportDialog::saveAsWorkbook(
            this, messages(), [this] { return ExportTable::fromView(*pnl_ustaprogrami->tbl_program); },
            QStringLiteral("Usta Programı"));
    });
    MusteriUstaProgramiBas1 = Raporlar1->addAction(QStringLiteral("Müşteri-Usta Programı Bas"));
    MusteriUstaProgramiBas1->setObjectName(QStringLiteral("MusteriUstaProgramiBas1"));
    connect(MusteriUstaProgramiBas1, &QAction::triggered, this, [this] { MusteriUstaProgramiBas1Click(); });

    BakiyeGuncelleme1 = Islemler1->addAction(QStringLiteral("Bakiye Güncelleme"));
    BakiyeGuncelleme1->setObjectName(QStringLiteral("BakiyeGuncelleme1"));
    connect(BakiyeGuncelleme1, &QAction::triggered, this, [this] { BakiyeGuncelleme1Click(); });
}

// Builds first and touches the panel only on success: a build without a result leaves the former
// schedule, or the hidden panel, as it was. The schedule shown here is also the one whose first
// day MusteriUstaProgramiBas1Click prints from.
bool Tfrm_sozlesme::UstaProgramiClick()
{
    if (!rights().has(Right::EKISLEMYAP)) {
        messages().warning(kNeedsExtra);
        return false;
    }
    const std::optional<Schedule> built =
        SchedulePanel::build(m_session, messages(), edt_ustaprogramtarihi, parameter(18));
    if (!built) return false;
    pnl_ustaprogrami->showSchedule(*built);
    pnl_ustaprogrami->pnl_bekleyenler->show();
    pnl_ustaprogrami->show();
    return true;
}

// Brings a contract chosen in the schedule into the window. It refuses while a record is being
// edited, so that the move cannot pull the user away from open changes, and for a key of 0 or
// less. The contract must be in the current list: one that a filter has left out is not found, and
// the result is false.
bool Tfrm_sozlesme::scheduleContract(qint64 key, bool forCraftsman)
{
    if (!isRecordLocked() || key <= 0) return false;
    if (!dataset().locate(QStringLiteral("KAYITNO"), QVariant(key))) return false;
    // Must follow locate, because editing starts on the current record. When editing is refused,
    // the method stops before the tab is changed. With forCraftsman false the contract stays
    // locked and "Genel Bilgiler" is shown.
    if (forCraftsman && !btn_degistirClick()) return false;
    const QString page = forCraftsman ? QStringLiteral("Usta Bilgileri") : QStringLiteral("Genel Bilgiler");
    for (int i = 0; i < pages->count(); ++i)
        if (pages->tabText(i) == page) pages->setCurrentIndex(i);
    return true;
}

// Takes only the first day from the panel; the customers are then selected for that period and the
// active company, not read from the table on the screen. A date typed in the box after the last
// build therefore has no effect until the schedule is built again.
bool Tfrm_sozlesme::MusteriUstaProgramiBas1Click()
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(Tfrm_ustalar::kNoPrintRight);
        return false;
    }
    // Before a build there is no period: nothing is printed.
    const QDate first = pnl_ustaprogrami->schedule().firstDay;
    if (!first.isValid()) return false;
    return outputs().printLayout(CraftsmanSchedule::kCustomersLayout,
                                 CraftsmanSchedule::customersOfPeriod(m_session.ctx.aktifsirketkodu, first));
}

// Opens the note window for the contract's account. The contract key and kLinkKind travel
// together, the kind telling what sort of record the key belongs to. Nothing opens while the
// contract is being edited.
bool Tfrm_sozlesme::Senet1Click()
{
    if (!hasRecord() || !isRecordLocked()) return false;
    portfolio::NoteWindowRequest notes;
    notes.carikod = m_row.text(QStringLiteral("CARIKOD")).trimmed();
    notes.cariunvan = m_row.text(QStringLiteral("CARIUNVAN"));
    notes.senetkayitno = m_row.key;
    notes.senetevrakturu = ContractNotes::kLinkKind;
    return openWindow(notes);
}

// Sums the balances of all contracts in the current list, not just the open one: a list of three
// rows hands over three keys. The open contract's key is noted first, so the list can return to it
// when it is read again.
bool Tfrm_sozlesme::BakiyeGuncelleme1Click()
{
    if (!hasRecord() || !isRecordLocked()) return false;
    const qint64 current = m_row.key;
    QList<qint64> keys;
    for (int i = 0; i < dataset().rowCount(); ++i)
        keys << dataset().value(i, dataset().fieldIndex(QStringLiteral("KAYITNO"))).toLongLong();
    bool done = false;
    runReportingErrors(messages(), [&] {
        book().refreshBalances(keys);
        // Reached only when refreshBalances did not throw. After an error the flag stays false,
        // the list is not read again and the method returns false.
        done = true;
    });
    if (done) openList(current);
    return done;
}

// Fills the drawing firm from an account picked by the user; leaving the choice without one
// changes nothing. Only the name goes into the record, cut to the length of its box. The account
// code is kept in m_projectFirm until ProjeTutari1Click posts the fee.
bool Tfrm_sozlesme::ProjeFirmaAra1Click()
{
    const std::optional<PickedAccount> firm = pick(ProjectFeePosting::kPickCaption, {});
    if (!firm) return false;
    const QString title = firm->value(QStringLiteral("FIRMA_ADI"));
    if (!takePicked([&](columns::RecordValues& r) {
            r.set(QStringLiteral("PROJEACIKLAMA"), title.left(ProjectFeePosting::kFirmBoxLength));
        }))
        return false;
    // Set only after takePicked has accepted the name, so the code kept for the posting does not
    // run ahead of the name in the record.
    m_projectFirm = firm->value(QStringLiteral("CARIKOD"));
    if (auto* hint = findChild<QLabel*>(QStringLiteral("lbl_projefirmahint"))) hint->show();
    return true;
}

// Unlike the other follow-ups, this one works only while the contract is open for editing. It
// posts from the values in the controls, including changes not yet saved, and stops with all the
// problems in one message, one to a line, if they cannot be read.
bool Tfrm_sozlesme::ProjeTutari1Click()
{
    if (isRecordLocked()) return false;
    // The fee row is linked to the stored contract.
    if (isNewRecord()) {
        messages().warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    QStringList problems;
    const columns::RecordValues row = readControls(&problems);
    if (!problems.isEmpty()) {
        messages().warning(problems.join(QLatin1Char('\n')));
        return false;
    }
    shell::RecordOutcome outcome;
    // post gets m_projectFirm as it stands, which is empty if no firm was picked since the row
    // last changed. An error ends the method here with the hint still visible; otherwise the
    // outcome decides what report returns.
    if (!runReportingErrors(messages(),
                            [&] { outcome = ProjectFeePosting(m_session.db, m_session.ctx).post(row, m_projectFirm); }))
        return false;
    if (auto* hint = findChild<QLabel*>(QStringLiteral("lbl_projefirmahint"))) hint->hide();
    return report(outcome);
}

void Tfrm_sozlesme::followUpsOnRowChange()
{
    // Cleared before any of the exits below, so that a firm picked for one contract is never
    // posted with the next one.
    m_projectFirm.clear();
    // The balance is summed on each row change only when parameter 23 is exactly "E", and only for
    // a stored contract that is not being edited, since showRefreshed fills the controls again.
    if (parameter(23) != QLatin1String("E") || !isRecordLocked() || !hasRecord() || m_row.key <= 0) return;
    std::optional<accounts::CardBalance> balance;
    runReportingErrors(messages(), [&] { balance = book().refreshBalance(m_row.key); });
    // The balance stays empty when the refresh failed; the row then keeps the figures it was
    // loaded with.
    if (balance) showRefreshed(*balance);
}

// Writes the new amount and its side letter into m_row as well as the balance display, so that
// later reads of the row agree with the screen.
void Tfrm_sozlesme::showRefreshed(const accounts::CardBalance& balance)
{
    showBalance(balance);
    m_row.set(QStringLiteral("BAKIYE"), balance.figures.bakiye());
    m_row.set(QStringLiteral("BAKIYEDURUMU"), accounts::balanceSideLetter(balance.figures.side()));
    // fill gets a copy, so a change to m_row on the way cannot alter the values being read.
    const columns::RecordValues shown = m_row;
    fill(shown);
}

}  // namespace nor::contracts
