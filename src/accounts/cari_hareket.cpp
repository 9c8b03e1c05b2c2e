/*
 * Runs the ledger window of an account: it lists the movements, takes new and changed rows, and
 * keeps totals and balance in step with them. Database work goes through guarded(), which turns an
 * error into a message and a false result that stops the command. `m_request` describes the list
 * on show and is what showTotals() sums, so the two must change together. The balance starts from
 * the current row, so it is worked out after the list is loaded. Function members such as
 * `pickAccount` and `inputText` replace the matching dialog when a caller sets them.
 */
#include "cari_hareket.h"
#include "ledgersiteposting.h"
#include "tfrm_santiye_kaydi.h"

#include "requests/cashbankrequests.h"
#include "requests/portfoliorequests.h"

#include "accountmovementpicker.h"
#include "accountpicker.h"
#include "captionfiles.h"
#include "cari_ozet.h"
#include "columnchoices.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "dateinput.h"
#include "dberror.h"
#include "displayformat.h"
#include "ledgeradmincode.h"
#include "ledgerconsistency.h"
#include "ledgernotecollection.h"
#include "ledgerpostingerror.h"
#include "ledgertransfer.h"
#include "ledgervocabulary.h"
#include "messages.h"
#include "notesfieldbinding.h"
#include "requests/shellrequests.h"
#include "tfrm_farkliolan.h"
#include "tjxdbdateedit.h"
#include "tjxdbedit.h"
#include "typedinput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

namespace nor::accounts {
namespace {

// Name of the grid layout file in the program folder, written by TabloOzellikleriniKaydet1Click()
// and restored at the end of loadData().
const QString kLayoutFile = QStringLiteral("CHTABLOAYAR.ini");

bool editing(const Dataset& ds)
{
    return ds.state() == Dataset::State::Insert || ds.state() == Dataset::State::Edit;
}

// A date box of the range: empty (or only its mask) is open; an impossible
// date is refused at the box (nothing), never read as an open end.
std::optional<QDate> boxDate(QLineEdit* box, Messages& messages)
{
    // An untouched mask consists of blanks and dots, so nothing remains once both are removed. The
    // null date returned then means "no bound", whereas an empty optional means "stop the search";
    // callers must keep the two apart.
    if (box->text().trimmed().remove(QLatin1Char('.')).trimmed().isEmpty()) return QDate();
    return shell::typedinput::date(box, messages);
}

}  // namespace

// ---- helpers ----

LedgerRows Tfrm_cari_hareket::rows()
{
    return LedgerRows(session());
}

// Gives an empty text when the list is closed or has no current row, so callers can use emptiness
// as their test for "no row". The cast is needed because dataset() is not const; nothing is
// changed through it.
QString Tfrm_cari_hareket::currentText(const char* field) const
{
    auto& ds = const_cast<Tfrm_cari_hareket*>(this)->dataset();
    if (!ds.isOpen() || ds.currentRow() < 0) return {};
    return ds.asString(QString::fromLatin1(field)).trimmed();
}

// The panel pointer is null until the transfer panel has been built. isHidden() tells whether the
// panel itself was hidden, regardless of whether the window around it is on screen.
bool Tfrm_cari_hareket::transferPanelVisible() const
{
    return ScrollBox1 && !ScrollBox1->isHidden();
}

// A ledger refusal thrown as LedgerPostingError appears as a warning; runReportingErrors() deals
// with the other errors it knows. Callers declare their outcome before the call and must not use
// it after false, since the work may have stopped halfway.
bool Tfrm_cari_hareket::guarded(const std::function<void()>& work)
{
    try {
        return runReportingErrors(messages(), work);
    } catch (const LedgerPostingError& e) {
        messages().warning(e.message());
        return false;
    }
}

// An empty optional means the user cancelled, and callers then leave the row as it is. The result
// is filled by position, so the five column names must stay in the order of the members of
// LedgerAccountChoice.
std::optional<LedgerAccountChoice> Tfrm_cari_hareket::chooseAccount(const QString& caption, const QString& preset)
{
    if (pickAccount) return pickAccount(caption, preset);
    AccountPickRequest request;
    request.carikod = preset;
    request.caption = caption;
    const std::optional<AccountPick> picked = accounts::pickAccount(session(), messages(), this, request);
    if (!picked) return std::nullopt;
    const auto field = [&](const char* name) { return picked->row.text(QString::fromLatin1(name)); };
    return LedgerAccountChoice{field("CARIKOD"), field("FIRMA_ADI"), field("ILGILI"), field("MUHASEBEKODU"),
                               field("HESAPPARABIRIMI")};
}

// Keeps a cancelled dialog (no value) apart from an empty answer confirmed with OK (an empty
// text).
std::optional<QString> Tfrm_cari_hareket::askText(const QString& caption, const QString& prompt, const QString& preset)
{
    if (inputText) return inputText(caption, prompt, preset);
    bool ok = false;
    const QString answer = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, preset, &ok);
    if (!ok) return std::nullopt;
    return answer;
}

// Leads the user to the control of the first field that failed the save check. The controls are
// found by object name, so renaming one means changing this table too. The account has no box to
// type in, so its problem leads to the picker button.
void Tfrm_cari_hareket::focusField(const QString& field)
{
    static const QHash<QString, QString> controls = {
        {QStringLiteral("ISLEMTURU"), QStringLiteral("DBComboBox1")},
        {QStringLiteral("PARABIRIMI"), QStringLiteral("DBComboBox5")},
        {QStringLiteral("EVRAKNO"), QStringLiteral("edt_evrakno")},
        {QStringLiteral("CARIKOD"), QStringLiteral("btn_cari")},
        {QStringLiteral("ISLEMTARIHI"), QStringLiteral("EDT_ISLEMTARIHI")},
    };
    if (QWidget* w = panel->findChild<QWidget*>(controls.value(field))) w->setFocus();
}

// Must succeed before a command writes a field. A row already being inserted or edited is accepted
// as it is, and the state is checked again after edit(), so true means the dataset really takes
// values.
bool Tfrm_cari_hareket::beginEdit()
{
    // Typing changes the row only while the panel is open.
    if (frame().isLocked()) return false;
    Dataset& ds = dataset();
    if (editing(ds)) return true;
    return guarded([&] { ds.edit(); }) && editing(ds);
}

// ---- show and list ----

void Tfrm_cari_hareket::loadData()
{
    // An administrator code entered earlier does not carry over to a new showing of the window.
    m_adminUnlocked = false;
    // Parameters are numbered from 1, so parameter 1 becomes item 0 of the list that fromValues()
    // receives.
    m_settings = LedgerWindowSettings::fromValues([this] {
        QStringList values;
        for (int i = 1; i <= LedgerWindowSettings::kCount; ++i) values << parameter(i);
        return values;
    }());
    setWindowTitle(titleText() + QStringLiteral("         Carı Ünvan :") + inputs.cariunvan);
    Label15->setText(m_settings.ozelKod1Caption);
    Label16->setText(m_settings.ozelKod2Caption);
    // Runs after the title and the two captions are set, because it may replace the title with a
    // foreign one.
    applyForeignCaptions();

    LedgerListRequest request;
    request.company = session().ctx.aktifsirketkodu;
    request.carikod = inputs.carikod.trimmed();
    // Without this filter the list can mix currencies, which decides further down where the totals
    // come from.
    if (inputs.listByCurrency) request.parabirimi = inputs.parabirimi;
    // Has to be set before any call of showTotals() below, which sums what this request describes.
    m_request = request;
    Dataset& ds = dataset();
    const LedgerStatement st = LedgerList::statement(request);
    ds.setSql(st.sql);
    ds.clearParams();
    ds.setParams(st.params);
    for (const char* field :
         {"BORC", "ALACAK", "BAKIYE", "D_BORC", "D_ALACAK", "D_BAKIYE", "E_BORC", "E_ALACAK", "E_BAKIYE", "DOVIZKURU"})
        ds.setDisplayFormat(QString::fromLatin1(field), QStringLiteral("#,##0.00"));

    // The instalment-sale window shows the window without a list.
    if (!instalmentSaleDebit) {
        ds.open();
        arrangeColumns();
    }
    // Stays false when the list was not opened for an instalment sale, so the balance, the row
    // balances and the consistency check are all skipped then.
    const bool hasRows = ds.isOpen() && ds.rowCount() > 0;
    // The account's totals, currencies and balance from one pass over its rows.
    QHash<QString, BalanceFigures> sums;
    if (hasRows) {
        guarded([&] {
            Database& db = session().db;
            const AccountRef account{request.company, currentText("CARIKOD")};
            // Two currencies are asked for: that of the current row and that of the account card.
            // A row in USD on a card without a currency asks for USD twice; a row without one
            // falls back to `kTl`.
            const QString shown = currentText("PARABIRIMI").isEmpty() ? currency::kTl : currentText("PARABIRIMI");
            const QString card = AccountBalance(db, db.defaultTransaction()).cardCurrency(account).value_or(QString());
            const LedgerAccountSummary summary =
                LedgerList(db, db.defaultTransaction())
                    .accountSummary(account.company, account.code, {shown, card.isEmpty() ? shown : card});
            sums = summary.byCurrency;
            // The summary covers the whole account, so its totals fit the list only when no
            // currency filter is set. With a filter, showTotals() sums the narrower request
            // instead.
            if (request.parabirimi.trimmed().isEmpty()) {
                m_totals = summary.totals;
                lbl_toplamlar->setText(m_totals.text());
                lbl_toplamlar->setToolTip(m_totals.text());
            } else {
                showTotals();
            }
            if (summary.severalCurrencies) messages().warning(LedgerList::kManyCurrencies);
        });
    } else if (ds.isOpen()) {
        showTotals();
    }
    // Passes on the sums just read. If reading them failed, the hash is empty, as in the call
    // without arguments.
    if (hasRows) bakiye_hesabi(sums);
    // Relies on `m_totals` having been filled above. The limit is exclusive: with a maximum of
    // 500, a ledger of 499 rows gets its row balances rewritten and one of 500 does not.
    if (m_settings.satirBakiyesiIsle && hasRows && m_totals.count < m_settings.satirBakiyeMaxKayit) bakiyeborcalacak();
    if (hasRows && m_settings.hataKontrolu) carihesapkontrolu();
    // Reminders are looked up by the user's title, so a login without one gets none.
    if (m_settings.isProgramiUyarisi && !session().ctx.unvan.isEmpty()) {
        const QStringList reminders =
            LedgerList(session().db, session().db.defaultTransaction())
                .workProgrammeReminders(request.company, session().ctx.unvan, QDate::currentDate());
        for (const QString& r : reminders) messages().information(r);
    }
    // Adds the maximised flag to the current state, so that other window states are kept.
    if (m_settings.ekraniMaxAc) setWindowState(windowState() | Qt::WindowMaximized);
    // Restored after arrangeColumns(), so a layout the user saved wins over the default
    // arrangement.
    const QString layoutPath = QDir(session().ctx.programyolu).filePath(kLayoutFile);
    if (!session().ctx.programyolu.isEmpty() && QFile::exists(layoutPath)) cxGrid1->restoreLayout(layoutPath);
}

void Tfrm_cari_hareket::applyForeignCaptions()
{
    const QString folder = shell::CaptionFiles::folderFor(session().ctx.dil);
    // Leaves the window's own texts alone when the login language has no caption folder or the
    // window does not open in that language.
    if (folder.isEmpty() || !opensInLoginLanguage()) return;
    // The two controls that share a line with another.
    if (QWidget* w = m_captionWidgets.value(QStringLiteral("Evrak Durumu")))
        if (auto* muh = qobject_cast<QLabel*>(m_captionWidgets.value(QStringLiteral("Muh.Kodu"))))
            if (auto* l = qobject_cast<QLabel*>(w); l && l->text() != QStringLiteral("Evrak Durumu"))
                muh->setText(l->text());
    // A label that still shows its Turkish key was not translated, and the button then keeps its
    // own text.
    if (auto* l = qobject_cast<QLabel*>(m_captionWidgets.value(QStringLiteral("D.Alacak")));
        l && l->text() != QStringLiteral("D.Alacak"))
        BitBtn8->setText(l->text());
    const QString file =
        shell::CaptionFiles::path(session().ctx.programyolu, session().ctx.dil, definition().captionFile);
    // Without caption lines for this window, the title and the menu stay as they are too.
    if (shell::CaptionFiles::read(file).isEmpty()) return;
    setWindowTitle((folder == QStringLiteral("EN")
                        ? QStringLiteral("Current Action           N O R E L S A             COMPANY : ")
                        : QStringLiteral("Current action          N O R E L S A             COMPANY : ")) +
                   session().ctx.aktifsirketkodu);
    const QString menuFile = folder == QStringLiteral("EN")   ? QStringLiteral("topmenu.txt")
                             : folder == QStringLiteral("FR") ? QStringLiteral("menuhaut.txt")
                                                              : QStringLiteral("toptmenu.txt");
    const QStringList lines =
        shell::CaptionFiles::read(shell::CaptionFiles::path(session().ctx.programyolu, session().ctx.dil, menuFile));
    const QList<QAction*> items = {Kaydet1,
                                   Yeni1,
                                   Sil1,
                                   ptal1,
                                   Degistir1,
                                   nullptr,
                                   Diger1->menuAction(),
                                   Ekstreler1->menuAction(),
                                   Islemler1->menuAction(),
                                   Kapat1,
                                   Arama1};
    for (int i = 0; i < lines.size() && i < items.size(); ++i)
        if (items[i]) items[i]->setText(lines[i]);
}

// Replaces the list by another selection. The dataset is closed before its statement changes, and
// `m_request` is taken over only after the open succeeded, so the totals are not summed for a list
// that never appeared. showTotals() guards itself, so a failure in the totals alone still returns
// true.
bool Tfrm_cari_hareket::openList(const LedgerListRequest& request)
{
    return guarded([&] {
        const LedgerStatement st = LedgerList::statement(request);
        Dataset& ds = dataset();
        ds.close();
        ds.setSql(st.sql);
        ds.clearParams();
        ds.setParams(st.params);
        ds.open();
        arrangeColumns();
        m_request = request;
        showTotals();
    });
}

// Does not reload while a row is being inserted or edited, so that typing is not disturbed, but
// still renews the totals. A list that was never opened is opened here.
void Tfrm_cari_hareket::refreshList()
{
    guarded([this] {
        Dataset& ds = dataset();
        if (ds.isOpen() && !editing(ds))
            ds.refresh();
        else if (!ds.isOpen())
            ds.open();
        showTotals();
    });
}

// Sums by the request rather than by the loaded rows, so the figures follow the list's filter even
// if the grid has not fetched every row.
void Tfrm_cari_hareket::showTotals()
{
    guarded([this] {
        m_totals = LedgerList(session().db, session().db.defaultTransaction()).totals(m_request);
        lbl_toplamlar->setText(m_totals.text());
        lbl_toplamlar->setToolTip(m_totals.text());
    });
}

// The list comes first because the balance takes its account and currency from the row that is
// current after the reload.
void Tfrm_cari_hareket::afterChange()
{
    refreshList();
    bakiye_hesabi();
}

// ---- record commands ----

bool Tfrm_cari_hareket::btn_yeniClick()
{
    // The base window begins the new row and may refuse; nothing else is touched then.
    if (!shell::ModuleWindow::btn_yeniClick()) return false;
    for (QAction* a : {Yeni1, Sil1}) a->setEnabled(false);
    // The picker opens only if the caller has not already handed over an account.
    if (!inputs.hasAccount()) btn_cariClick();
    EDT_ISLEMTARIHI->setFocus();
    return true;
}

bool Tfrm_cari_hareket::btn_kaydetClick()
{
    if (!frame().require(shell::Right::KAYIT)) return false;
    Dataset& ds = dataset();
    // What was typed last has to reach the dataset before the row is checked and saved. If that
    // fails, the row stays open for correction.
    if (!guarded([this] { m_binding->flush(); })) return false;
    if (!editing(ds)) return false;
    LedgerSaveOutcome outcome;
    // Saving can fail in two ways: an error, already reported by guarded(), or a list of problems
    // in the row. The problems are shown together in one message, and the focus goes to the field
    // of the first. In both cases the row stays in entry.
    if (!guarded([&] { outcome = rows().save(ds, m_settings); })) return false;
    if (!outcome.problems.isEmpty()) {
        QStringList lines;
        for (const LedgerRowProblem& p : outcome.problems) lines << p.message;
        messages().warning(lines.join(QLatin1Char('\n')));
        focusField(outcome.problems.first().field);
        return false;
    }
    // The row is stored by now, so the base cancel only ends the entry. It is called on the base
    // class, which passes over this window's own btn_iptalClick().
    shell::ModuleWindow::btn_iptalClick();
    showTotals();
    bakiye_hesabi();
    // Only a newly inserted row reports its debit to the instalment sale; a changed one does not.
    // The window then closes, as it was opened for this one row.
    if (outcome.inserted && instalmentSaleDebit) {
        instalmentSaleDebit(outcome.borc);
        close();
    }
    return true;
}

// Works as a toggle: the first press opens the row for change, the second saves what was changed
// and locks the panel again.
bool Tfrm_cari_hareket::btn_degistirClick()
{
    if (!frame().require(shell::Right::DEGISTIRME)) return false;
    Dataset& ds = dataset();
    if (!ds.isOpen() || ds.rowCount() == 0) return false;
    // A row still being inserted has to be saved first, otherwise the toggle would treat it as a
    // change of an existing row.
    if (frame().state() == shell::RecordFrame::State::Inserting) {
        messages().warning(shell::RecordFrame::kSaveFirst);
        return false;
    }
    // Only kinds entered by hand may be changed here; btn_silClick() applies the same test before
    // deleting.
    if (!isManualMovementKind(currentText("ISLEMTURU"))) {
        messages().warning(LedgerRows::kKindRefusedOnChange);
        return false;
    }
    if (!frame().isLocked()) {
        // The toggle saves what was changed and locks again.
        if (!guarded([this] { m_binding->flush(); })) return false;
        // If nothing was changed, the dataset is not in edit and the panel is simply closed. If
        // the save is refused, the panel stays open with the user's input.
        if (editing(ds) && !btn_kaydetClick()) return false;
        shell::ModuleWindow::btn_iptalClick();
        return true;
    }
    // Opening the row for change touches nothing: what belongs to it is
    // replaced only when the change is saved.
    frame().ekraniac();
    return true;
}

bool Tfrm_cari_hareket::btn_iptalClick()
{
    const bool done = shell::ModuleWindow::btn_iptalClick();
    // Undoes the disabling done in btn_yeniClick(), whatever the base cancel returned.
    for (QAction* a : {Yeni1, Sil1}) a->setEnabled(true);
    return done;
}

// The right, the presence of a row and its kind are tested before the question, so the user is not
// asked to confirm something that would be refused anyway.
bool Tfrm_cari_hareket::btn_silClick()
{
    if (!frame().require(shell::Right::SILME)) return false;
    Dataset& ds = dataset();
    if (!ds.isOpen() || ds.rowCount() == 0) return false;
    if (!isManualMovementKind(currentText("ISLEMTURU"))) {
        messages().warning(LedgerRows::kKindRefusedOnChange);
        return false;
    }
    if (!messages().confirmDelete(shell::RecordFrame::kDeleteQuestion)) return false;
    LedgerDeleteOutcome outcome;
    if (!guarded([&] { outcome = rows().remove(ds); })) return false;
    // No error does not yet mean deleted: the removal can be declined, with or without a text to
    // show.
    if (!outcome.deleted) {
        if (!outcome.refusal.isEmpty()) messages().warning(outcome.refusal);
        return false;
    }
    messages().information(shell::RecordFrame::kDeleted);
    frame().ekranikilitle();
    showTotals();
    bakiye_hesabi();
    return true;
}

void Tfrm_cari_hareket::btn_cariClick()
{
    // The choice is made before the row goes into edit, so cancelling the picker leaves no
    // half-begun change. With a locked panel, beginEdit() fails and the choice is dropped.
    const std::optional<LedgerAccountChoice> choice = chooseAccount({}, inputs.carikod);
    if (!choice) return;
    Dataset& ds = dataset();
    if (!editing(ds) && !beginEdit()) return;
    guarded([&] { LedgerRows::applyAccount(ds, *choice); });
    edt_evrakno->setFocus();
}

// ---- row commands ----

void Tfrm_cari_hareket::btn_carihareketbulClick()
{
    std::optional<qint64> key;
    if (pickMovement)
        key = pickMovement();
    else if (const auto picked = pickAccountMovement(session(), messages(), this))
        key = picked->kayitno;
    // No key means the search was cancelled. Otherwise only the current row moves; the list and
    // its request stay the same.
    if (!key) return;
    guarded([&] { dataset().locate(QStringLiteral("KAYITNO"), QString::number(*key), Dataset::Match::Exact); });
}

void Tfrm_cari_hareket::distinctValueDblClick(const QString& column)
{
    if (frame().isLocked()) return;
    const std::optional<QString> value =
        pickDistinctValue
            ? pickDistinctValue(column)
            : shell::pickDistinctValue(session(), messages(), this, QStringLiteral("cari_hareket"), column);
    // Edit begins only once a value has been chosen. An empty choice clears the field to null.
    if (!value || !beginEdit()) return;
    guarded([&] { dataset().setValue(column.toUpper(), value->isEmpty() ? QVariant() : QVariant(*value)); });
}

void Tfrm_cari_hareket::OzelKodExit()
{
    Dataset& ds = dataset();
    if (!editing(ds)) return;
    // The two code boxes write their text into the dataset first, since the calculation below
    // reads the fields and not the boxes.
    if (!guarded([this] {
            DBEdit4->updateRecord();
            DBEdit5->updateRecord();
        }))
        return;
    QString error;
    // Three results are possible: an error text, which is shown; a debit, which replaces `BORC`;
    // or neither, which leaves the debit as entered.
    const std::optional<double> borc =
        LedgerRows::specialCodeDebit(m_settings.ozelKodIslemi, ds.asString(QStringLiteral("OZELKOD1")),
                                     ds.asString(QStringLiteral("OZELKOD2")), &error);
    if (!error.isEmpty()) {
        messages().error(error);
        return;
    }
    if (borc) guarded([&] { ds.setValue(QStringLiteral("BORC"), *borc); });
}

void Tfrm_cari_hareket::EDT_VADETARIHIDblClick()
{
    if (frame().isLocked()) return;
    // The answer takes the place of an administrator code entered before.
    m_adminUnlocked = false;
    const std::optional<QString> days = askText(LedgerRows::kDueDaysQuestion, kInputLabel, {});
    if (!days || days->trimmed().isEmpty()) return;
    Dataset& ds = dataset();
    QString error;
    // The due date is counted from the movement date of the row. Editing starts only after a
    // usable answer, so a wrong number of days does not open the row for change.
    const std::optional<QDateTime> due =
        LedgerRows::dueDateAfter(ds.asDateTime(QStringLiteral("ISLEMTARIHI")), *days, &error);
    if (!due) {
        if (!error.isEmpty()) messages().error(error);
        return;
    }
    if (!beginEdit()) return;
    guarded([&] { ds.setValue(QStringLiteral("VADETARIHI"), *due); });
}

void Tfrm_cari_hareket::cxGrid1DblClick()
{
    // A document kind without a source window gives an empty name, and the double click then does
    // nothing.
    const QString window = LedgerList::sourceWindow(currentText("EVRAKCINSI"));
    if (window.isEmpty()) return;
    shell::SourceDocumentRequest document;
    document.evrakkayitno = dataset().value(QStringLiteral("EVRAKKAYITNO")).toLongLong();
    document.evrakcinsi = currentText("EVRAKCINSI");
    document.evrakno = currentText("EVRAKNO");
    document.islemtarihi = dataset().value(QStringLiteral("ISLEMTARIHI")).toDateTime();
    document.carikod = currentText("CARIKOD");
    openWindow(shell::WindowRequest::to(window, document));
}

// Like the bank, cheque and note buttons below, hands the current row's account code and title to
// the window it opens; both are empty when there is no current row.
void Tfrm_cari_hareket::BitBtn5Click()
{
    openWindow(cashbank::CashWindowRequest{currentText("CARIKOD"), currentText("CARIUNVAN")});
}

// True means that the posting dialog was shown, not that something was posted: the result of
// exec() is not looked at.
bool Tfrm_cari_hareket::ProjeSantiyeyeIsle1Click()
{
    const Dataset& ds = dataset();
    if (!ds.isOpen() || ds.isEmpty() || ds.currentRow() < 0) return false;
    const contracts::SiteMovementInputs in = ledgerSiteInputs(ds);
    if (showSitePosting) {
        showSitePosting(in);
        return true;
    }
    contracts::Tfrm_santiye_kaydi dialog(session(), messages(), this);
    dialog.inputs = in;
    dialog.exec();
    return true;
}

void Tfrm_cari_hareket::BitBtn10Click()
{
    openWindow(cashbank::BankWindowRequest{currentText("CARIKOD"), currentText("CARIUNVAN")});
}

void Tfrm_cari_hareket::BitBtn6Click()
{
    openWindow(portfolio::ChequeWindowRequest{currentText("CARIKOD"), currentText("CARIUNVAN")});
}

void Tfrm_cari_hareket::BitBtn9Click()
{
    openWindow(portfolio::NoteWindowRequest{currentText("CARIKOD"), currentText("CARIUNVAN")});
}

void Tfrm_cari_hareket::btnOkeyClick()
{
    LedgerListRequest request;
    request.company = session().ctx.aktifsirketkodu;
    // The account is that of the current row. No currency is set in this request, so a currency
    // filter from loadData() no longer applies afterwards.
    request.carikod = currentText("CARIKOD");
    // Both boxes are read before the list is touched, so an impossible date leaves the present
    // list standing. An empty box leaves that end of the range open.
    const std::optional<QDate> from = boxDate(edt_islemtarihi1, messages());
    if (!from) return;
    const std::optional<QDate> to = boxDate(edt_islemtarihi2, messages());
    if (!to) return;
    request.from = *from;
    request.to = *to;
    request.order = chosenColumn(cmb_index1);
    openList(request);
}

void Tfrm_cari_hareket::edt_islemtarihi1DblClick()
{
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    edt_islemtarihi1->setText(displayformat::formatDate(first));
    // Going one month ahead and one day back finds the last day for any month length: in a leap
    // year 1 February becomes 1 March and then 29 February.
    edt_islemtarihi2->setText(displayformat::formatDate(first.addMonths(1).addDays(-1)));
}

void Tfrm_cari_hareket::SecilenleriGetir1Click()
{
    QList<qint64> keys;
    for (const QVariant& k : cxGrid1->selectedKeys(QStringLiteral("KAYITNO"))) keys << k.toLongLong();
    // Nothing selected: nothing to list, the list stays as it is.
    if (keys.isEmpty()) return;
    // The request names only the company and the keys, neither an account nor a currency. All rows
    // are fetched at once, but only if the new list could be opened.
    LedgerListRequest request;
    request.company = session().ctx.aktifsirketkodu;
    request.keys = keys;
    if (openList(request)) guarded([this] { dataset().fetchAll(); });
}

void Tfrm_cari_hareket::CekKaydininAciklamaDegeriniSil1Click()
{
    if (guarded([this] { rows().clearChequeDescriptions(dataset()); })) refreshList();
}

void Tfrm_cari_hareket::TabloOzellikleriniKaydet1Click()
{
    if (cxGrid1->saveLayout(QDir(session().ctx.programyolu).filePath(kLayoutFile)))
        messages().information(QStringLiteral("Ayarlar Başarıyla Yüklendi."));
}

// ---- transfer ----

void Tfrm_cari_hareket::VirmanYap1Click()
{
    if (!frame().require(shell::Right::EKVERIGIR)) return;
    // The current row supplies the account the transfer starts from, so without one there is
    // nothing to transfer.
    if (currentText("CARIKOD").isEmpty()) {
        messages().warning(LedgerTransfer::kNoMovements);
        return;
    }
    // Has to come before the lines below, which fill the controls of the panel.
    buildTransferPanel();
    const QString today = displayformat::formatDate(QDate::currentDate());
    DBEdit1->clear();
    DBEdit8->clear();
    DBEdit6->clear();
    DBComboBox2->setCurrentText(QStringLiteral("VİRMAN"));
    JXDBDateEdit1->setText(today);
    JXDBDateEdit2->setText(today);
    DBEdit11->setText(QStringLiteral("0"));
    DBEdit12->setText(QStringLiteral("0"));
    DBComboBox3->setCurrentText(QStringLiteral("TL"));
    DBEdit7->setText(QStringLiteral("VİRMAN"));
    ScrollBox1->show();
}

void Tfrm_cari_hareket::BitBtn1Click()
{
    if (!ScrollBox1) return;
    // Starts without a preset, because the target is to be another account than the one on show.
    // Cancelling keeps the target chosen before.
    const std::optional<LedgerAccountChoice> choice = chooseAccount(LedgerTransfer::kPickerCaption, {});
    if (!choice) return;
    DBEdit1->setText(choice->carikod);
    DBEdit8->setText(choice->firmaAdi);
    DBEdit11->setFocus();
}

bool Tfrm_cari_hareket::BitBtn3Click()
{
    if (!ScrollBox1) return false;
    if (DBEdit1->text().trimmed().isEmpty()) {
        messages().warning(LedgerTransfer::kTargetEmpty);
        DBEdit1->setFocus();
        return false;
    }
    TransferInput in;
    // The source is the row that is current at this moment, not the one that was current when the
    // panel was opened.
    in.sourceCode = currentText("CARIKOD");
    in.sourceTitle = currentText("CARIUNVAN");
    in.targetCode = DBEdit1->text().trimmed();
    in.targetTitle = DBEdit8->text().trimmed();
    in.evrakno = DBEdit6->text();
    in.islemturu = DBComboBox2->currentText();
    in.parabirimi = DBComboBox3->currentText();
    in.aciklama = DBEdit7->text();
    if (m_settings.ozelKodIslemi != QLatin1String("YOK")) in.ozelkod2 = QStringLiteral("0");
    QStringList problems;
    // Both helpers collect their complaints in `problems` instead of stopping, so the user sees
    // all wrong boxes in one message. The values they return for a wrong box are not used, because
    // the method ends before the transfer.
    const auto date = [&](QLineEdit* box, const QString& caption) {
        const shell::DateInput d = shell::DateInput::parse(box->text());
        if (d.kind != shell::DateInput::Kind::Date) problems << caption + QStringLiteral(" Geçersiz");
        return QDateTime(d.date, QTime(0, 0));
    };
    const auto amount = [&](QLineEdit* box, const QString& caption) {
        bool ok = false;
        // An empty box counts as 0 without complaint, and `ok` stays false for it, which is why
        // emptiness is tested again in the next line. A text such as "abc" in the debit box gives
        // "Borc Geçersiz".
        const double v = box->text().trimmed().isEmpty() ? 0.0 : displayformat::parseNumber(box->text(), &ok);
        if (!ok && !box->text().trimmed().isEmpty()) problems << caption + QStringLiteral(" Geçersiz");
        return v;
    };
    in.islemtarihi = date(JXDBDateEdit1, QStringLiteral("Evrak Tarihi"));
    in.vadetarihi = date(JXDBDateEdit2, QStringLiteral("Vade Tarihi"));
    in.borc = amount(DBEdit11, QStringLiteral("Borc"));
    in.alacak = amount(DBEdit12, QStringLiteral("Alacak"));
    if (!problems.isEmpty()) {
        messages().warning(problems.join(QLatin1Char('\n')));
        return false;
    }
    TransferOutcome done;
    // An error or a refusal leaves the panel open with its input, so the user can correct it and
    // try again; only a finished transfer hides it.
    if (!guarded([&] { done = LedgerTransfer(session()).run(in); })) return false;
    if (!done.refusal.isEmpty()) {
        messages().warning(done.refusal);
        return false;
    }
    messages().information(LedgerTransfer::kDone);
    ScrollBox1->hide();
    afterChange();
    return true;
}

void Tfrm_cari_hareket::BitBtn4Click()
{
    if (ScrollBox1) ScrollBox1->hide();
}

// ---- note collection, erroneous rows ----

void Tfrm_cari_hareket::SenetTahsilEt1Click()
{
    if (!frame().require(shell::Right::EKISLEMYAP)) return;
    bool collected = false;
    LedgerNoteCollection collection(session(), messages());
    // The cash box comes back through the `chosen` callback, which fills a local variable by
    // reference. The choice must therefore be made while openWindow() is still running; closing
    // that window without choosing returns no box.
    collection.chooseBox = [this]() -> std::optional<cashbank::BookBox> {
        std::optional<cashbank::BookBox> box;
        cashbank::CashBoxPickRequest request;
        request.chosen = [&box](const cashbank::PickedCashBox& picked) {
            box = cashbank::BookBox{picked.kasakodu, picked.kasaadi, picked.parabirimi};
        };
        openWindow(request);
        return box;
    };
    // The list is reloaded only if a note was really collected, not after a cancelled collection.
    if (guarded([&] { collected = collection.collect(dataset()); }) && collected) refreshList();
}

void Tfrm_cari_hareket::VadeHesaplari1Click()
{
    if (!frame().require(shell::Right::EKISLEMYAP)) return;
    const QString carikod = currentText("CARIKOD");
    openWindow(portfolio::DueDateRequest{carikod, carikod, currentText("CARIUNVAN")});
}

void Tfrm_cari_hareket::YoneticiKodu1Click()
{
    // Cleared first, so that a wrong or cancelled code also ends an unlocking from before.
    m_adminUnlocked = false;
    const auto ask = [this](const QString& caption, const QString& prompt, const QString& preset) {
        return askText(caption, prompt, preset);
    };
    const LedgerAdminCode::Door door = LedgerAdminCode(session().ctx.programyolu).unlock(rights(), ask);
    if (door == LedgerAdminCode::Door::WrongCode) messages().warning(LedgerAdminCode::kWrongCode);
    if (door != LedgerAdminCode::Door::Open) return;
    // Must be set before the next call, which tests it.
    m_adminUnlocked = true;
    HataliCariHareketSilme1Click();
}

bool Tfrm_cari_hareket::HataliCariHareketSilme1Click()
{
    // Deleting an erroneous row needs both rights and an open door: either the code was entered or
    // the user's rights make it unnecessary.
    const bool door = m_adminUnlocked || LedgerAdminCode::opensWithoutCode(rights());
    if (!rights().has(shell::Right::SILME) || !rights().has(shell::Right::OZELYETKI2) || !door) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    Dataset& ds = dataset();
    if (!ds.isOpen() || ds.rowCount() == 0 || editing(ds)) return false;
    const std::optional<QString> key = askText(LedgerRows::kKeyQuestion, kInputLabel, LedgerAdminCode::kInputPreset);
    if (!key) return false;
    // The user confirms by typing the key of the current row. For row 1204, " 1204 " is accepted
    // because blanks are trimmed, while "1205" is refused.
    if (key->trimmed() != currentText("KAYITNO")) {
        messages().warning(LedgerRows::kWrongKey);
        return false;
    }
    LedgerDeleteOutcome outcome;
    if (!guarded([&] { outcome = rows().removeErroneous(ds.asInteger(QStringLiteral("KAYITNO"))); })) return false;
    if (!outcome.deleted) {
        if (!outcome.refusal.isEmpty()) messages().warning(outcome.refusal);
        return false;
    }
    // The row was removed by its key and not through the dataset, so the list has to be reloaded
    // before the figures are right.
    afterChange();
    messages().information(LedgerRows::kErroneousDeleted);
    return true;
}

// ---- balances ----

void Tfrm_cari_hareket::BitBtn2Click()
{
    bakiye_hesabi();
}

void Tfrm_cari_hareket::BitBtn8Click()
{
    Dataset& ds = dataset();
    if (ds.isOpen() && ds.rowCount() > 0) bakiyeborcalacak();
}

void Tfrm_cari_hareket::bakiye_hesabi()
{
    // Passes no sums, because those read in loadData() may no longer hold after a change.
    bakiye_hesabi({});
}

void Tfrm_cari_hareket::bakiye_hesabi(const QHash<QString, BalanceFigures>& knownSums)
{
    Dataset& ds = dataset();
    LedgerBalanceRequest request;
    request.knownSums = knownSums;
    request.company = session().ctx.aktifsirketkodu;
    request.listHasRows = ds.isOpen() && ds.rowCount() > 0;
    // An empty list has no row to name the account, so the code handed over by the caller is used
    // and the balance can still be worked out.
    request.carikod = request.listHasRows ? currentText("CARIKOD") : inputs.carikod.trimmed();
    request.rowCurrency = currentText("PARABIRIMI");
    request.leaveOutNotDue = CheckBox1->isChecked();
    // `m_balance` is replaced only when the calculation succeeds; after an error the boxes show
    // the previous figures again.
    guarded(
        [&] { m_balance = LedgerBalances(session().db, session().db.defaultTransaction()).bakiye_hesabi(request); });
    edt_tborc->setText(m_balance.tborc);
    edt_talacak->setText(m_balance.talacak);
    edt_bakiye->setText(m_balance.bakiye);
    Label14->setText(m_balance.side);
    lbl_parabirimi->setText(m_balance.shown.currency);
}

void Tfrm_cari_hareket::bakiyeborcalacak()
{
    Dataset& ds = dataset();
    // Skipped while a row is in entry, since the row balances are written through the same
    // dataset. The list is then reloaded to show them.
    if (editing(ds)) return;
    if (guarded([&] { LedgerBalances(session().db, session().db.defaultTransaction()).bakiyeborcalacak(ds); }))
        refreshList();
}

void Tfrm_cari_hareket::carihesapkontrolu()
{
    // The settings choose which document kinds are compared with the ledger and whether counts
    // alone are enough.
    ConsistencySections sections;
    sections.notes = m_settings.senetHatasi;
    sections.cheques = m_settings.cekHatasi;
    sections.cash = m_settings.kasaHatasi;
    sections.bank = m_settings.bankaHatasi;
    sections.invoices = m_settings.faturaHatasi;
    sections.countsOnly = m_settings.hatalariAdettenBul;
    QStringList found;
    guarded([&] {
        found = LedgerConsistency(session().db, session().db.defaultTransaction())
                    .carihesapkontrolu(session().ctx.aktifsirketkodu, currentText("CARIKOD"), sections);
    });
    // Each finding is its own warning, so the user confirms them one by one. After an error the
    // list is empty and nothing more appears.
    for (const QString& m : found) messages().warning(m);
}

// ---- frame hooks ----

std::optional<shell::NotesTarget> Tfrm_cari_hareket::notesTarget()
{
    // Notes are attached to a row by its key, so without one there is no target.
    if (currentText("KAYITNO").isEmpty()) return std::nullopt;
    return shell::NotesTarget{dataset().asInteger(QStringLiteral("KAYITNO")), QStringLiteral("C.Hareket"),
                              currentText("CARIKOD"), currentText("CARIUNVAN")};
}

void Tfrm_cari_hareket::clearCallerInputs()
{
    if (ScrollBox1) ScrollBox1->hide();
    m_boundRows.reset();
    inputs = {};
    // If this stayed set, the next loadData() would leave the list closed and the next new row
    // would close the window after saving.
    instalmentSaleDebit = nullptr;
}

}  // namespace nor::accounts
