/*
 * Edits the expense rows of one invoice: four rates, the amounts worked out from them and their
 * total. The caller fills inputs before the window is shown, and loadData reads the settings, the
 * invoice's net and the stored rows from there. RecordWindow drives the commands and calls back
 * into newRecord, saveRecord, removeRecord and the after... methods. m_rows holds the stored rows,
 * m_current the index of the one shown, and m_newRow the row not stored yet. The window opens in a
 * state of its own, marked by m_opening, in which the row can be typed into at once.
 */
#include "tfrm_faturagiderleri.h"

#include "database.h"
#include "dberror.h"
#include "displayformat.h"
#include "messages.h"
#include "recordframe.h"
#include "transaction.h"
#include "windowbutton.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::invoicing {

// Handed to RecordWindow through the window definition, as the text for a save attempted while the
// record is locked.
const QString Tfrm_faturagiderleri::kWhileLocked =
    QStringLiteral(" UYARI KAYIT KİLİTLİ YENİ YADA DEĞİŞTİR TUŞUNA BASINIZ");
const QString Tfrm_faturagiderleri::kNothingToChange = QStringLiteral("Değiştirmek İçin Bir Kayıt Bulunamadı");
const QString Tfrm_faturagiderleri::kDeleteQuestion = QStringLiteral("Bu Kaydı Silmek İstiyor musunuz ? ");
// The refusal saveRecord gives when panelRow meets a rate it cannot read.
const QString Tfrm_faturagiderleri::kRateNotNumber = QStringLiteral("Gider Oranı Sayı Olmalıdır");

// Called while the base class is still being constructed, so it has to work from constants alone
// and must not read a member of the window.
shell::ModuleWindowDefinition Tfrm_faturagiderleri::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("fatura");
    definition.windowKey = InvoiceExpenseSettings::kWindowKey;
    definition.caption = QStringLiteral(".:: Fatura Giderleri ::.");
    definition.parameters = InvoiceExpenseSettings::definitions();
    definition.parametersCompanyFirst = true;
    definition.texts.saveWhileLocked = kWhileLocked;
    definition.texts.deleteQuestion = kDeleteQuestion;
    // The window brings its own table, tbl_giderler, which buildPanel creates and reload fills.
    definition.showsGrid = false;
    return definition;
}

// The lock handler reaches for the table and the change button, so buildPanel has to run before
// the lock can change for the first time.
Tfrm_faturagiderleri::Tfrm_faturagiderleri(shell::Session& session, Messages& messages, QWidget* parent)
    : RecordWindow(session, messages, windowDefinition(), parent)
{
    setObjectName(QStringLiteral("frm_faturagiderleri"));
    buildPanel();
    takeCommands();
    // The table is disabled while a row is being edited, so the user cannot move to another row
    // and leave m_current pointing away from the one in the boxes.
    connect(&frame(), &shell::RecordFrame::lockChanged, this, [this](bool locked) {
        // The change button is offered only while the window is locked.
        tbl_giderler->setEnabled(locked);
        btn_degistir->setVisible(locked);
        btn_degistir->setEnabled(locked);
        Degistir1->setVisible(locked);
        Degistir1->setEnabled(locked);
    });
}

Tfrm_faturagiderleri::~Tfrm_faturagiderleri() = default;

void Tfrm_faturagiderleri::buildPanel()
{
    panel->setObjectName(QStringLiteral("pnl_bilgigirisi"));
    const auto edit = [this](const QString& name) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(name);
        return e;
    };
    edt_faturano = edit(QStringLiteral("edt_faturano"));
    edt_faturano->setMaxLength(15);
    edt_carikod = edit(QStringLiteral("edt_carikod"));
    edt_carikod->setMaxLength(10);
    edt_cariunvan = edit(QStringLiteral("edt_cariunvan"));
    edt_cariunvan->setMaxLength(80);
    auto* form = new QGridLayout(panel);
    form->addWidget(new QLabel(QStringLiteral("Fatura No"), panel), 0, 0);
    form->addWidget(edt_faturano, 0, 1);
    form->addWidget(new QLabel(QStringLiteral("Cari Kod"), panel), 1, 0);
    form->addWidget(edt_carikod, 1, 1);
    form->addWidget(new QLabel(QStringLiteral("Cari Ünvan"), panel), 2, 0);
    form->addWidget(edt_cariunvan, 2, 1, 1, 2);
    // The expenses take grid rows 3 to 6, below the three invoice rows, and the total follows in
    // row 7. Object names count from 1: k = 0 gives edt_oran1 and edt_tutar1 in row 3.
    for (int k = 0; k < 4; ++k) {
        lbl_gider[k] = new QLabel(panel);
        edt_oran[k] = edit(QStringLiteral("edt_oran%1").arg(k + 1));
        edt_tutar[k] = edit(QStringLiteral("edt_tutar%1").arg(k + 1));
        form->addWidget(lbl_gider[k], 3 + k, 0);
        form->addWidget(edt_oran[k], 3 + k, 1);
        form->addWidget(edt_tutar[k], 3 + k, 2);
        // The amounts follow the rates whenever the cursor leaves one of the eight boxes.
        connect(edt_oran[k], &QLineEdit::editingFinished, this, &Tfrm_faturagiderleri::hesapla);
        // An amount typed by hand is not read back, because panelRow takes only the rates. Leaving
        // the box runs hesapla, which writes the amount again from them.
        connect(edt_tutar[k], &QLineEdit::editingFinished, this, &Tfrm_faturagiderleri::hesapla);
    }
    // Made after the rows it sums, so Tab reaches it last.
    edt_toplam = edit(QStringLiteral("edt_toplam"));
    edt_toplam->setReadOnly(true);
    form->addWidget(new QLabel(QStringLiteral("Giderler Toplamı"), panel), 7, 0);
    form->addWidget(edt_toplam, 7, 2);

    using shell::addButton;
    btn_yenikayit = addButton(this, QStringLiteral("btn_yenikayit"), QStringLiteral("Yeni Kayıt Aç F2"),
                              [this] { btn_yenikayitClick(); });
    btn_kaydet =
        addButton(this, QStringLiteral("btn_kaydet"), QStringLiteral("Kaydet F3"), [this] { btn_kaydetClick(); });
    btn_degistir =
        addButton(this, QStringLiteral("btn_degistir"), QStringLiteral("Değiştir F5"), [this] { btn_degistirClick(); });
    btn_iptal = addButton(this, QStringLiteral("btn_iptal"), QStringLiteral("İptal F6"), [this] { btn_iptalClick(); });
    btn_sil = addButton(this, QStringLiteral("btn_sil"), QStringLiteral("Sil F7"), [this] { btn_silClick(); });
    btn_kapat =
        addButton(this, QStringLiteral("btn_kapat"), QStringLiteral("Kapat Ctrl+ K"), [this] { btn_kapatClick(); });
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btn_yenikayit, btn_kaydet, btn_degistir, btn_iptal, btn_sil, btn_kapat})
        buttons->addWidget(b);

    tbl_giderler = new QTableWidget(this);
    tbl_giderler->setObjectName(QStringLiteral("tbl_giderler"));
    tbl_giderler->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbl_giderler->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbl_giderler->setSelectionMode(QAbstractItemView::SingleSelection);
    // Only a move to another row counts: a move between cells of the same row gives row ==
    // m_current and is ignored, as is -1 when no cell is current. While the record is unlocked
    // nothing is shown anew, so typed values are not overwritten.
    connect(tbl_giderler, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!isRecordLocked() || row < 0 || row >= m_rows.size() || row == m_current) return;
        m_current = row;
        showRow(m_rows.at(row));
    });
    // The cast is used unchecked, so the base window's layout must be a QVBoxLayout. The buttons
    // go in right below the panel, which shifts what follows, and only then is bodyPosition()
    // asked where the table belongs.
    auto* main = qobject_cast<QVBoxLayout*>(layout());
    main->insertLayout(main->indexOf(panel) + 1, buttons);
    main->insertWidget(bodyPosition(), tbl_giderler, 1);
    resize(760, 460);
}

// Menu item, shortcut and button share one path. QAbstractButton::click() does nothing on a
// disabled button, so a key press obeys the state of its button without a check of its own.
void Tfrm_faturagiderleri::takeCommands()
{
    // The menu items only forward to the buttons, under this window's own keys.
    const auto take = [this](QAction* a, const QKeySequence& key, std::function<void()> slot) {
        a->setShortcut(key);
        takeCommand(a, std::move(slot));
    };
    take(Yeni1, QKeySequence(Qt::Key_F2), [this] { btn_yenikayit->click(); });
    take(Kaydet1, QKeySequence(Qt::Key_F3), [this] { btn_kaydet->click(); });
    take(Degistir1, QKeySequence(Qt::Key_F5), [this] { btn_degistir->click(); });
    take(ptal1, QKeySequence(Qt::Key_F6), [this] { btn_iptal->click(); });
    take(Sil1, QKeySequence(Qt::Key_F7), [this] { btn_sil->click(); });
    take(Kapat1, QKeySequence(Qt::CTRL | Qt::Key_K), [this] { btn_kapat->click(); });
    Arama1->setVisible(false);
    Arama1->setEnabled(false);
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    connect(tools->addAction(QStringLiteral("Ekran Parametrelerini Yükle")), &QAction::triggered, this,
            [this] { EkranParametreleriniYkle1Click(); });
    tools->addAction(QStringLiteral("Dışarıya Aktar"));
    tools->addAction(QStringLiteral("Rapor 1 Düzenle"));
}

// Made afresh on each call, so it takes the company that is active at that moment. Callers use it
// for one operation and do not keep it.
InvoiceExpenses Tfrm_faturagiderleri::expenses()
{
    return InvoiceExpenses(session().db, session().db.defaultTransaction(), session().ctx.aktifsirketkodu);
}

// Carries over only the fields that inputs supplies; the rest of the header keeps its default
// values. newRow gets it as the source for a fresh expense row.
InvoiceHeader Tfrm_faturagiderleri::invoiceOnScreen() const
{
    InvoiceHeader h;
    h.CARIKOD = inputs.carikod;
    h.CARIUNVAN = inputs.cariunvan;
    h.FATURANO = inputs.faturano;
    h.KAYITNO = inputs.faturakayitno;
    h.FATURATARIHI = inputs.faturatarihi;
    return h;
}

// Needs either a new record or an m_current of 0 or more, since -1 is no valid index. The
// reference leads to the kept row itself, so hesapla and saveRecord work on a copy and an
// abandoned or refused entry leaves the stored values alone.
InvoiceExpenseRow& Tfrm_faturagiderleri::current()
{
    return isNewRecord() ? m_newRow : m_rows[m_current];
}

// The settings come first, because reload needs their captions and number format. m_net is read
// here and not again in hesapla, so the amounts are worked out on the net as it stood at loading.
void Tfrm_faturagiderleri::loadData()
{
    // Read as stored: a position without its row gives its own fallback, not the seeded default.
    Transaction& tr = session().db.defaultTransaction();
    m_settings = InvoiceExpenseSettings::fromParameters(shell::WindowParameters(session().db, tr)
                                                            .load(InvoiceExpenseSettings::kWindowKey,
                                                                  InvoiceExpenseSettings::kCount, {},
                                                                  session().ctx.aktifsirketkodu));
    for (int k = 0; k < 4; ++k) lbl_gider[k]->setText(m_settings.captions[k]);
    if (m_settings.maximised) setWindowState(windowState() | Qt::WindowMaximized);
    m_net = expenses().invoiceNet(inputs.faturakayitno);
    reload();
}

// Reads the rows again and selects the one with selectKey. With the keys 5, 8 and 9, a selectKey
// of 9 makes m_current 2; a key that is not found leaves it at 0, the first row, and an invoice
// without rows gives -1 and empty boxes.
void Tfrm_faturagiderleri::reload(qint64 selectKey)
{
    m_rows = expenses().rows(inputs.faturakayitno);
    m_current = m_rows.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].KAYITNO == selectKey) m_current = i;
    // Rebuilding the table moves its current cell, and the currentCellChanged handler would then
    // change m_current and the boxes midway. The blocker holds until the end of the method, so it
    // covers setCurrentCell as well.
    const QSignalBlocker quiet(tbl_giderler);
    // Twelve columns: three for the invoice, a rate and an amount for each of the four expenses,
    // and the total. The cells below are appended in the same order, so a change here has to be
    // made there too.
    QStringList captions{QStringLiteral("Fatura No"), QStringLiteral("Cari Kod"), QStringLiteral("Cari Ünvan")};
    for (int k = 0; k < 4; ++k)
        captions << m_settings.captions[k] << m_settings.captions[k] + QStringLiteral(" Tutarı");
    captions << QStringLiteral("Giderler Toplamı");
    // clear() drops the header items along with the cells, which is why the labels are set again
    // on every reload.
    tbl_giderler->clear();
    tbl_giderler->setColumnCount(static_cast<int>(captions.size()));
    tbl_giderler->setHorizontalHeaderLabels(captions);
    tbl_giderler->setRowCount(static_cast<int>(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const InvoiceExpenseRow& row = m_rows[r];
        QStringList cells{row.FATURANO, row.CARIKOD, row.CARIUNVAN};
        for (int k = 0; k < 4; ++k)
            cells << displayformat::formatNumber(row.GIDERORAN[k], m_settings.format)
                  << displayformat::formatNumber(row.GIDERTUTAR[k], m_settings.format);
        cells << displayformat::formatNumber(row.GIDERLERTOPLAMI, m_settings.format);
        for (int c = 0; c < cells.size(); ++c) tbl_giderler->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (m_current >= 0) {
        tbl_giderler->setCurrentCell(m_current, 0);
        showRow(m_rows.at(m_current));
    } else {
        showRow(InvoiceExpenseRow{});
    }
}

// panelRow parses the rates back from the text written here, so whatever formatNumber produces
// must be readable by parseNumber.
void Tfrm_faturagiderleri::showRow(const InvoiceExpenseRow& row)
{
    edt_faturano->setText(row.FATURANO);
    edt_carikod->setText(row.CARIKOD);
    edt_cariunvan->setText(row.CARIUNVAN);
    for (int k = 0; k < 4; ++k) {
        edt_oran[k]->setText(displayformat::formatNumber(row.GIDERORAN[k], m_settings.format));
        edt_tutar[k]->setText(displayformat::formatNumber(row.GIDERTUTAR[k], m_settings.format));
    }
    edt_toplam->setText(displayformat::formatNumber(row.GIDERLERTOPLAMI, m_settings.format));
}

// Takes the three texts and the rates from the boxes; amounts and total stay as they are in row.
// An empty rate counts as 0. On a rate that cannot be read it returns false with row partly
// filled: for "5", "", "abc" the first two rates are already set when it stops. Callers therefore
// pass a copy.
bool Tfrm_faturagiderleri::panelRow(InvoiceExpenseRow& row) const
{
    row.FATURANO = edt_faturano->text();
    row.CARIKOD = edt_carikod->text();
    row.CARIUNVAN = edt_cariunvan->text();
    for (int k = 0; k < 4; ++k) {
        const QString text = edt_oran[k]->text().trimmed();
        bool ok = text.isEmpty();
        const double rate = ok ? 0.0 : displayformat::parseNumber(text, &ok);
        if (!ok) return false;
        row.GIDERORAN[k] = rate;
    }
    return true;
}

// Runs once, however often the window is shown. m_current tells whether the invoice already has a
// row, so the rows must have been read before the branch below: a stored row is opened for
// editing, otherwise a new one is seeded with the default rates and put into insert mode.
void Tfrm_faturagiderleri::FormShow()
{
    if (m_started) return;
    m_started = true;
    ModuleWindow::FormShow();
    // Neither locked nor open for change: the invoice's row can be typed into and saved at once.
    m_opening = true;
    if (m_current >= 0) {
        frame().ekraniac();
    } else {
        m_newRow = expenses().newRow(invoiceOnScreen(), m_settings.defaultRates);
        showRow(m_newRow);
        frame().startInserting();
    }
    lbl_kilit->clear();
    // The lock handler hides the change command in an unlocked window. The opening state is the
    // exception, so button and menu item are put back once the frame has been switched.
    btn_degistir->setVisible(true);
    btn_degistir->setEnabled(true);
    Degistir1->setVisible(true);
    Degistir1->setEnabled(true);
}

// Turns the opening state into the ordinary locked one, so that the new and delete commands start
// from where RecordWindow would otherwise have them. Outside the opening state it does nothing.
void Tfrm_faturagiderleri::leaveOpening()
{
    if (!m_opening) return;
    m_opening = false;
    frame().ekranikilitle();
}

// Shows the amounts for the rates now in the boxes without storing anything. The row is a copy, so
// the figures last only on screen until a save works from the rates again.
void Tfrm_faturagiderleri::hesapla()
{
    if (isRecordLocked()) return;
    InvoiceExpenseRow row = current();
    if (!panelRow(row)) return;  // the save names the unreadable rate
    InvoiceExpenses::hesapla(row, m_net);
    for (int k = 0; k < 4; ++k)
        edt_tutar[k]->setText(displayformat::formatNumber(row.GIDERTUTAR[k], m_settings.format));
    edt_toplam->setText(displayformat::formatNumber(row.GIDERLERTOPLAMI, m_settings.format));
}

bool Tfrm_faturagiderleri::btn_yeniClick()
{
    leaveOpening();
    return RecordWindow::btn_yeniClick();
}

shell::RecordOutcome Tfrm_faturagiderleri::newRecord()
{
    m_newRow = expenses().newRow(invoiceOnScreen(), m_settings.defaultRates);
    showRow(m_newRow);
    return shell::RecordOutcome::ok();
}

// Works on a copy of the current row, so a refused save leaves m_rows and m_newRow as they were.
// The row's key goes out in the outcome, and afterSave uses it to select the row again.
shell::RecordOutcome Tfrm_faturagiderleri::saveRecord(bool)
{
    InvoiceExpenseRow row = current();
    if (!panelRow(row)) return shell::RecordOutcome::refused(kRateNotNumber);
    if (savingByChange()) {
        // The second press of "Değiştir" stores what was changed; the invoice is not touched.
        expenses().save(row, true);
        return shell::RecordOutcome::ok({}, row.KAYITNO);
    }
    // Here the caller's faturaKilitli decides what the change branch above fixes to true, namely
    // whether the invoice is left alone.
    const ExpenseSaveResult result = expenses().save(row, inputs.faturaKilitli);
    if (!result.saved()) {
        const QString& first = result.problems.first();
        // The field is recognised by how the first problem's text begins, so these prefixes must
        // match the wording InvoiceExpenses uses. A text starting with "Cari Kod" gives CARIKOD,
        // which fieldControl maps to edt_carikod; any other wording falls through to CARIUNVAN.
        const QString field = first.startsWith(QStringLiteral("Fatura No"))  ? QStringLiteral("FATURANO")
                              : first.startsWith(QStringLiteral("Cari Kod")) ? QStringLiteral("CARIKOD")
                                                                             : QStringLiteral("CARIUNVAN");
        return shell::RecordOutcome::refused(result.message(), field);
    }
    // The discount goes back to the caller only if the save produced one and the caller supplied a
    // callback; both may be absent.
    if (result.headerDiscount && inputs.iskontoKutusu) inputs.iskontoKutusu(*result.headerDiscount);
    return shell::RecordOutcome::ok({}, row.KAYITNO);
}

// Gives the box for a field name used in a refused outcome, and null for a name it does not know.
QWidget* Tfrm_faturagiderleri::fieldControl(const QString& field)
{
    if (field == QLatin1String("FATURANO")) return edt_faturano;
    if (field == QLatin1String("CARIKOD")) return edt_carikod;
    if (field == QLatin1String("CARIUNVAN")) return edt_cariunvan;
    return nullptr;
}

// Clears m_opening directly, without the locking call in leaveOpening, and reads the rows again so
// that the table shows what was stored.
void Tfrm_faturagiderleri::afterSave(const shell::RecordOutcome& outcome)
{
    m_opening = false;
    reload(outcome.key);
}

// With no stored row there is nothing to change, even if the opening state shows a seeded one. A
// row begun with the new command is neither locked nor opening, so it passes on to the base class.
bool Tfrm_faturagiderleri::btn_degistirClick()
{
    if (m_rows.isEmpty() && (isRecordLocked() || m_opening)) {
        messages().warning(kNothingToChange);
        return false;
    }
    return RecordWindow::btn_degistirClick();
}

// Starting a new record does not touch m_current, so the row shown before it can be put back from
// m_rows; without stored rows the boxes are emptied.
void Tfrm_faturagiderleri::afterCancel()
{
    m_opening = false;
    showRow(m_current >= 0 ? m_rows.at(m_current) : InvoiceExpenseRow{});
}

// A row begun with the new command is not stored yet, so it is refused here; cancelling is the way
// to drop it.
bool Tfrm_faturagiderleri::btn_silClick()
{
    if (!hasRecord() || (isNewRecord() && !m_opening)) return false;
    leaveOpening();
    return RecordWindow::btn_silClick();
}

// Needs m_current to be a valid index into m_rows. The row is deleted by its key, and afterRemove
// then reloads without a key, which selects the first remaining row.
shell::RecordOutcome Tfrm_faturagiderleri::removeRecord()
{
    expenses().remove(m_rows.at(m_current).KAYITNO);
    return shell::RecordOutcome::ok(shell::RecordFrame::kDeleted);
}

void Tfrm_faturagiderleri::afterRemove(const shell::RecordOutcome&)
{
    reload();
}

void Tfrm_faturagiderleri::btn_kapatClick()
{
    close();
}

// Resets the whole set, the iskontoKutusu callback included, so nothing that callback captured is
// held any longer. The inputs have to be filled again before further use.
void Tfrm_faturagiderleri::clearCallerInputs()
{
    inputs = {};
}

// Every show event arrives here, and the m_started check in FormShow keeps repeated ones from
// loading again over typed values.
void Tfrm_faturagiderleri::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

}  // namespace nor::invoicing
