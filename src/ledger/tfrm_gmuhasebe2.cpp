/*
 * Runs the window in which the ledger lines of one account or voucher are listed and corrected.
 * One dataset, m_lines, is shared: the AccountStatement opens it and applies the rules, the line
 * panel edits it, and the totals label is summed from it. The button handlers pass clicks on to
 * the statement and run its calls inside runReportingErrors, so a failure becomes a message and
 * the handler returns the value set before the call. inputs must be filled before the window is
 * first shown, because FormShow reads them once.
 */
#include "tfrm_gmuhasebe2.h"

#include "database.h"
#include "dataset.h"
#include "displayformat.h"
#include "exporttable.h"
#include "exportworkbook.h"
#include "ledgerpickers.h"
#include "ledgerwindowparts.h"
#include "messages.h"
#include "requests/ledgerrequests.h"
#include "tjxdbedit.h"
#include "transaction.h"
#include "voucherlinepanel.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::ledger {

// Ignoring the event keeps the window open when the line rules refuse to leave. leave starts as
// true, so a check that fails with an error is reported and the window still closes. For a visible
// dialog QDialog::closeEvent calls reject(), so the check runs again there.
void Tfrm_gmuhasebe2::closeEvent(QCloseEvent* event)
{
    bool leave = true;
    runReportingErrors(m_messages, [&] { leave = m_statement->lines().mayLeave(); });
    if (!leave) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Escape reaches a dialog here without a close event, so the check of closeEvent is needed in this
// path too.
void Tfrm_gmuhasebe2::reject()
{
    bool leave = true;
    runReportingErrors(m_messages, [&] { leave = m_statement->lines().mayLeave(); });
    if (leave) QDialog::reject();
}

Tfrm_gmuhasebe2::Tfrm_gmuhasebe2(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("Tfrm_gmuhasebe2"));
    setWindowTitle(QStringLiteral("Genel Muhasebe"));
    // The statement works on *m_lines, so the dataset must exist first; as the earlier member it
    // is also destroyed after the statement.
    m_lines = std::make_unique<Dataset>(session.db, session.db.defaultTransaction());
    m_statement =
        std::make_unique<AccountStatement>(*m_lines, messages, session.ctx.aktifsirketkodu, session.ctx.kullaniciadi);
    m_statement->lines().setRights(shell::Rights::full());

    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    auto* tools = new QHBoxLayout;
    // Gives one slot two ways in, a menu item with its shortcut and a button in the tool row, so
    // both run the same handler.
    const auto command = [this, tools](QMenu* m, const QString& caption, const QKeySequence& key, auto slot) {
        addCommand(this, m, caption, key, slot);
        auto* b = new QPushButton(caption, this);
        // Push buttons in a QDialog are auto-default; without this, Enter in an entry field could
        // press one of them, such as "Yeni".
        b->setAutoDefault(false);
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, slot);
    };
    QMenu* kayit = menu->addMenu(QStringLiteral("Kayıt"));
    command(kayit, QStringLiteral("Yeni"), QKeySequence(Qt::Key_F2), [this] { btn_yeniClick(); });
    command(kayit, QStringLiteral("Kaydet"), QKeySequence(Qt::Key_F5), [this] { btn_kaydetClick(); });
    command(kayit, QStringLiteral("Değiştir"), {}, [this] { btn_degistirClick(); });
    command(kayit, QStringLiteral("İptal"), QKeySequence(Qt::Key_F3), [this] { btn_iptalClick(); });
    command(kayit, QStringLiteral("Sil"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { btn_silClick(); });
    // close() goes through closeEvent, so this command also respects a refusal to leave.
    command(kayit, QStringLiteral("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); });
    QMenu* bul = menu->addMenu(QStringLiteral("Bul"));
    addCommand(this, bul, QStringLiteral("Muhasebe Kodu Ara"), QKeySequence(Qt::Key_F10),
               [this] { panel->pickFor({}); });
    QMenu* islemler = menu->addMenu(QStringLiteral("İşlemler"));
    addCommand(this, islemler, QStringLiteral("Excele Aktar"), {}, [this] { ExceleAktar1Click(); });
    addCommand(this, islemler, QStringLiteral("Hesap Plan"), {}, [this] { HesapPlan1Click(); });
    workbookOpener = ExportWorkbook::desktopOpener();
    tools->addWidget(new QLabel(QStringLiteral("FİŞ TÜRÜ"), this));
    cmb_fisturu = new QComboBox(this);
    cmb_fisturu->addItems({QStringLiteral("MAHSUP"), QStringLiteral("TAHSİL"), QStringLiteral("TEDİYE"),
                           QStringLiteral("ACILIS"), QStringLiteral("KAPANIS")});
    tools->addWidget(cmb_fisturu);
    tools->addStretch();
    layout->addLayout(tools);

    // The panel is given a function, not a value, so the date and the voucher type are read when
    // it asks and follow later changes of cmb_fisturu.
    panel = new VoucherLinePanel(
        *m_lines, m_statement->lines(), messages,
        [this] {
            return VoucherTopBar{QDate::currentDate(), cmb_fisturu->currentText(), {}};
        },
        this);
    panel->pickAccount = [this](const QString& column) {
        return pickLedgerAccount(m_session, m_messages, this, column);
    };
    panel->loadPickLists(m_session.ctx.programyolu);
    layout->addWidget(panel, 1);
    lbl_toplam = new QLabel(this);
    lbl_toplam->setObjectName(QStringLiteral("lbl_toplam"));
    layout->addWidget(lbl_toplam);
    resize(1100, 650);
}

Tfrm_gmuhasebe2::~Tfrm_gmuhasebe2() = default;

void Tfrm_gmuhasebe2::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

// m_shown is set before the list is opened, so a failed opening is not tried again when the window
// is shown a second time.
void Tfrm_gmuhasebe2::FormShow()
{
    if (m_shown) return;
    m_shown = true;
    runReportingErrors(m_messages, [this] {
        m_statement->open(inputs);
        // showTotals adds up the rows counted by rowCount(), so the whole list is fetched before
        // it is summed.
        m_lines->fetchAll();
        panel->listChanged();
    });
    showTotals();
}

// Writes zeros while the dataset is closed, for instance after a failed opening. Two lines, one
// with BORC 150 and one with ALACAK 150, give a count of 2 and 150 on both sides.
void Tfrm_gmuhasebe2::showTotals()
{
    double borc = 0;
    double alacak = 0;
    int count = 0;
    if (m_lines->isOpen()) {
        const int current = m_lines->currentRow();
        for (int i = 0; i < m_lines->rowCount(); ++i) {
            borc += m_lines->value(i, m_lines->fieldIndex(QStringLiteral("BORC"))).toDouble();
            alacak += m_lines->value(i, m_lines->fieldIndex(QStringLiteral("ALACAK"))).toDouble();
            ++count;
        }
        // Puts the cursor back on the row it had before the loop, so refreshing the label does not
        // move the user's place in the list.
        m_lines->setCurrentRow(current);
    }
    const QString f = QStringLiteral("#,##0.00");
    lbl_toplam->setText(QStringLiteral("Kayıt Sayısı : %1    Borç : %2    Alacak : %3")
                            .arg(count)
                            .arg(displayformat::formatNumber(borc, f), displayformat::formatNumber(alacak, f)));
}

bool Tfrm_gmuhasebe2::btn_yeniClick()
{
    bool added = false;
    runReportingErrors(m_messages, [&] { added = m_statement->newLine(cmb_fisturu->currentText()); });
    if (added) panel->DBEdit1->setFocus();
    return added;
}

// F5 does not move the focus out of a field, so the panel takes over what is still being typed
// before the save. The voucher type comes from the combo box and the date is today's.
bool Tfrm_gmuhasebe2::btn_kaydetClick()
{
    panel->takeTyped();
    bool saved = false;
    runReportingErrors(m_messages, [&] {
        saved = m_statement->lines().save({QDate::currentDate(), cmb_fisturu->currentText(), {}});
    });
    showTotals();
    return saved;
}

bool Tfrm_gmuhasebe2::btn_degistirClick()
{
    bool changed = false;
    runReportingErrors(m_messages, [&] { changed = m_statement->lines().change(); });
    return changed;
}

// The fields are reset outside the error handler, so the panel is refreshed even when the cancel
// itself failed.
void Tfrm_gmuhasebe2::btn_iptalClick()
{
    runReportingErrors(m_messages, [&] { m_statement->lines().cancel(); });
    panel->resetFields();
}

bool Tfrm_gmuhasebe2::btn_silClick()
{
    bool removed = false;
    runReportingErrors(m_messages, [&] { removed = m_statement->lines().removeLine(); });
    showTotals();
    return removed;
}

QString Tfrm_gmuhasebe2::ExceleAktar1Click()
{
    if (!m_lines->isOpen()) return {};
    QString file;
    runReportingErrors(m_messages, [&] {
        file = ExportWorkbook(m_messages, workbookOpener).open(ExportTable::fromDataset(*m_lines), windowTitle());
    });
    return file;
}

void Tfrm_gmuhasebe2::HesapPlan1Click()
{
    // Without an opener the command does nothing.
    if (openWindow) openWindow(ChartOfAccountsRequest{});
}

}  // namespace nor::ledger
