// The translation window's commands around the current job: the translator
// and job pickers, invoicing and its figures, the invoice form, the status
// commands, the customer's SMS and the lock of every job.

#include "cashboxchoice.h"
#include "cashboxes.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "docxtemplate.h"
#include "invoicepicker.h"
#include "invoicepostingerror.h"
#include "jobfolders.h"
#include "jobupload.h"
#include "messages.h"
#include "query.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/messagingrequests.h"
#include "requests/shellrequests.h"
#include "tfrm_farkliolan.h"
#include "tfrm_stokkodu_arama.h"
#include "tfrm_tercume.h"
#include "translationinvoicing.h"
#include "translationpickers.h"
#include "translationprint.h"
#include "windowcommand.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>

namespace nor::translation {

using columns::RecordValues;
using shell::RecordOutcome;
using shell::Right;

namespace {

/// Leaving one of these boxes may close a finished job.
const QStringList kStateBoxes = {QStringLiteral("DURUM"),
                                 QStringLiteral("KILIT"),
                                 QStringLiteral("MIZANPAJ"),
                                 QStringLiteral("TESLIM"),
                                 QStringLiteral("MODEMESIYAPILDIMI"),
                                 QStringLiteral("SONUC")};

// Shown by accountSummary() when Right::CARIBILGIGOR is missing; the message names the right so
// that the user knows which one to ask for.
const QString kNoInfoRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:CariBilgiGör)");
// Shared by the folder, document and attachment commands, which test Right::EKVERIGIR themselves.
// GorevVerClick() tests the same right through the frame and hands it just the suffix of the
// message.
const QString kNoFilesRight = QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:EkVeriGir)");

/// The boxes whose double-click offers the values entered before: the column
/// offered and set, and the job's columns that filter the values.
struct ValueBox {
    // The name does three jobs: it finds the entry box through editor(), it is the key
    // valuePicked() searches this table by, and it goes into the request as the column whose
    // values are offered.
    const char* column;
    // valuePicked() reads the filters when there are exactly two of them. A list of any other
    // length counts as no filter, so a new entry needs either none or a pair.
    QList<const char*> filters;
    bool likeTyped = false;  ///< the box's text filters the values it contains
};
// The table is read twice: buildJobCommands() hangs a double-click watcher on the box of an entry,
// and valuePicked() looks the column up again for its filters. A column missing here gets no
// watcher and is refused by valuePicked(). The two unit prices are filtered by the card code and
// the target language, so a customer's price for one language is not offered among those of
// another.
const QList<ValueBox> kValueBoxes = {
    {"ORJINALDIL", {}},
    {"CEVRILECEKDIL", {}, true},
    {"TERCUMEGRUBU", {}},
    {"ISTANIMI", {}},
    {"SONUC", {}},
    {"MUSTERITEMSILCISI", {}},
    {"OZELKOD", {}},
    {"NOTERADI", {}},
    {"ODEMESEKLI", {}},
    {"REFERANSNO", {}},
    {"MUSTERIFIYATTURU", {}},
    {"CEVIRMENFIYATTURU", {}},
    {"ACIKLAMA", {}},
    {"MUSTERIBIRIMFIYAT", {"MUSTERICARIKOD", "CEVRILECEKDIL"}},
    {"CEVIRMENBIRIMFIYAT", {"CEVIRMENCARIKOD", "CEVRILECEKDIL"}},
    {"TESLIMEDEN", {}},
    {"MIZANPAJIYAPAN", {}},
};

/// Watches double-clicks on the withholding boxes.
class DoubleClicks : public QObject {
public:
    // The parent owns the watcher. The callbacks passed in this file capture the window, and the
    // window is the parent, so a watcher does not outlive what its callback uses.
    DoubleClicks(QObject* parent, std::function<void()> run) : QObject(parent), m_run(std::move(run)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Returning true swallows the double-click, so the box does not go on to select the word
        // under the mouse after the command has changed its text.
        if (event->type() == QEvent::MouseButtonDblClick) {
            m_run();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_run;
};

}  // namespace

// Adds the commands of this file to menus and boxes that must already exist: Islemler1, Diger1,
// the grid, the tabs, btn_mail and the entry boxes are used here without being created. A column
// without a box is skipped, because editor() gives nullptr for it.
void Tfrm_tercume::buildJobCommands()
{
    using shell::addWindowCommand;
    addWindowCommand(this, Islemler1, QStringLiteral("Faturalaştır"), QKeySequence(Qt::Key_F6),
                     [this] { FaturalastirClick(); });
    addWindowCommand(this, Islemler1, QStringLiteral("Müşteri Birim Fiyatını Düzenle"),
                     QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { BirimFiyatDuzenleClick(); });
    QAction* sms = addWindowCommand(this, Islemler1, QStringLiteral("Müşteriye İş Bitti SMS Gönder"), QKeySequence(),
                                    [this] { SmsGonderClick(); });
    sms->setProperty("opensWindow", shell::SmsWindowRequest::kWindowClass);
    addWindowCommand(this, Islemler1, QStringLiteral("Tüm İşleri Kilitle"), QKeySequence(),
                     [this] { TumIsleriKilitleClick(); });

    auto* reports = new QMenu(QStringLiteral("Raporlar"), this);
    addWindowCommand(this, reports, QStringLiteral("Sipariş Formu Yazdır"), QKeySequence(),
                     [this] { printForm(kTranslationOrderLayout); });
    addWindowCommand(this, reports, QStringLiteral("Tercümeden Fatura Bas"), QKeySequence(),
                     [this] { FaturaBasClick(); });
    addWindowCommand(this, reports, QStringLiteral("Rapor Seç"), QKeySequence(Qt::CTRL | Qt::Key_P),
                     [this] { RaporSecClick(); });
    // The frame's export of the list (Ctrl+E) is a report of this window.
    Diger1->removeAction(ExceleAktar1);
    ExceleAktar1->setText(QStringLiteral("Ecxele Aktar"));
    // The frame's own action moves to this menu instead of a new one being made, so its shortcut
    // and its handler stay attached. Removing it from Diger1 first keeps it from standing in two
    // menus.
    reports->addAction(ExceleAktar1);
    TercumeRaporlari1 = reports->addAction(QStringLiteral("Tercüme Raporları"));
    TercumeRaporlari1->setObjectName(QStringLiteral("TercumeRaporlari1"));
    linkWindow(TercumeRaporlari1, shell::TranslationReportRequest::kWindowClass,
               [] { return shell::WindowRequest(shell::TranslationReportRequest{}); });
    // The menu goes in front of Diger1. The status menu is inserted before Diger1 later on, so the
    // bar ends up with "Raporlar", then "Durum", then Diger1.
    menuBar->insertMenu(Diger1->menuAction(), reports);

    // The list's pop-up, also a menu of its own.
    pm_durum = new QMenu(QStringLiteral("Durum"), this);
    using A = TranslationStatus::Action;
    pm_durum->addAction(QStringLiteral("İşi Tercümana Ver"), this, [this] { IsiTercumanaVerClick(); });
    for (const auto& [text, action] :
         {std::pair{"Tercüme Tamamlandı", A::Completed}, std::pair{"Sayfa Düzenlemesi Yapıldı", A::LaidOut},
          std::pair{"Teslim Edildi", A::Delivered}, std::pair{"Ödemesi Alındı", A::Paid},
          std::pair{"İş Durumunu Kapat", A::Closed}}) {
        // A structured binding cannot be captured by name in a lambda before C++20, hence the
        // plain copy. The mail commands further down solve the same thing with `k = kind`.
        const A a = action;
        pm_durum->addAction(QString::fromUtf8(text), this, [this, a] { statusCommand(a); });
    }
    menuBar->insertMenu(Diger1->menuAction(), pm_durum);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the grid the signal gives the point in viewport coordinates.
    // Mapping it from the grid itself would shift the pop-up by the size of the headers.
    connect(grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { pm_durum->popup(grid->viewport()->mapToGlobal(at)); });

    // One watcher serves both withholding boxes, because the command is the same whichever of them
    // is double-clicked. The value boxes below need a watcher apiece, since the callback carries
    // the column.
    auto* withholding = new DoubleClicks(this, [this] { StopajHesaplaClick(); });
    for (const char* column : {"STOPAJORANI", "STOPAJBURUTU"})
        if (QWidget* box = editor(QString::fromLatin1(column))) {
            box->setToolTip(QStringLiteral("Hesaplamak için Cift Tıklayın"));
            box->installEventFilter(withholding);
        }
    for (const ValueBox& v : kValueBoxes) {
        const QString column = QString::fromLatin1(v.column);
        QWidget* box = editor(column);
        if (!box) continue;
        auto* picker = new DoubleClicks(this, [this, column] { valuePicked(column); });
        box->installEventFilter(picker);
        // In an editable combo box the mouse lands on the inner line edit, which is a widget of
        // its own. Without the watcher there, a double-click on the text would not reach the
        // picker.
        if (auto* combo = qobject_cast<QComboBox*>(box); combo && combo->lineEdit())
            combo->lineEdit()->installEventFilter(picker);
    }
    addWindowCommand(this, Islemler1, QStringLiteral("Firma Bilgisi Göster"), QKeySequence(), [this] {
        accountSummary(QStringLiteral("MUSTERICARIKOD"));
    })->setProperty("opensWindow", accounts::AccountSummaryRequest::kWindowClass);
    addWindowCommand(this, Islemler1, QStringLiteral("Tercüman Bilgisi Göster"), QKeySequence(), [this] {
        accountSummary(QStringLiteral("CEVIRMENCARIKOD"));
    })->setProperty("opensWindow", accounts::AccountSummaryRequest::kWindowClass);
    addWindowCommand(this, Islemler1, QStringLiteral("Aracı Firma Bilgisi Göster"), QKeySequence(), [this] {
        accountSummary(QStringLiteral("ARACICARIKOD"));
    })->setProperty("opensWindow", accounts::AccountSummaryRequest::kWindowClass);
    addWindowCommand(this, Islemler1, QStringLiteral("Dosya Yönetimi"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        DosyaYonetimiClick();
    })->setProperty("opensWindow", shell::AttachmentsWindowRequest::kWindowClass);
    addWindowCommand(this, Islemler1, QStringLiteral("Fatura Ara-Bul"), QKeySequence(), [this] { FaturaAraClick(); });
    addWindowCommand(this, Islemler1, QStringLiteral("Stok Kart Arama"), QKeySequence(), [this] { StokAraClick(); });
    for (const auto& [caption, kind] :
         {std::pair{"Gelen dosyayı Çevirmene E-mail olarak Gönder", TranslationMails::Kind::WorkOrder},
          std::pair{"Çıkan dosyayı Müşteriye E-mail olarak Gönder", TranslationMails::Kind::Delivery}})
        addWindowCommand(this, Islemler1, QString::fromUtf8(caption), QKeySequence(), [this, k = kind] {
            sendMail(k, true);
        })->setProperty("opensWindow", shell::EmailWindowRequest::kWindowClass);
    // The two file buttons sit on a record page, at hand while the job is open for change.
    btn_mail->setProperty("opensWindow", shell::EmailWindowRequest::kWindowClass);
    // The seeded rows are every company's: only a user with full rights rewrites them.
    for (QAction* a : Diger1->actions())
        if (a->text() == QStringLiteral("Ekran Parametrelerini Yükle")) {
            takeCommand(a, [this] {
                // The right is asked for when the command runs, not when the menu is built. The
                // same action is also put under Islemler1 below, so the check holds from both
                // menus.
                if (frame().require(Right::TAMYETKI, QStringLiteral(".(Yetki.Tam)"))) EkranParametreleriniYkle1Click();
            });
            // Also where the office looks for it, under "İşlemler".
            Islemler1->addAction(a);
        }
    addWindowCommand(this, Diger1, QStringLiteral("Klasor Oluştur"), QKeySequence(), [this] { KlasorOlusturClick(); });
    addWindowCommand(this, Diger1, QStringLiteral("Teklif Dosyasi Oluştur"), QKeySequence(),
                     [this] { TeklifOlusturClick(); });
    addWindowCommand(this, Diger1, QStringLiteral("İş Emri Oluştur"), QKeySequence(), [this] { IsEmriOlusturClick(); });
    addWindowCommand(this, Diger1, QStringLiteral("Görev Ver"), QKeySequence(), [this] {
        GorevVerClick();
    })->setProperty("opensWindow", shell::TaskWindowRequest::kWindowClass);
    addWindowCommand(this, Diger1, QStringLiteral("Tüm Bilgileri Yeniden İşle"), QKeySequence(),
                     [this] { TumBilgileriYenidenIsleClick(); });
    // Runs after the tab has already changed, so pageGuard() sends the user back from a page
    // instead of keeping them from choosing it.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) { pageGuard(index); });
    pm_durum->addSeparator();
    pm_durum->addAction(QStringLiteral("Bu Müşteriye Ait Tüm Tercümeler"), this, [this] { MusteriIsleriClick(); });
    pm_durum->addAction(QStringLiteral("Bu Çevirmene Ait Tüm Tercümeler"), this, [this] { CevirmenIsleriClick(); });
    // A state column may be a combo box or a line edit, so both casts are tried and the one that
    // fails is left out. For combo boxes `activated` is used because it answers to the user's
    // choice alone: when fill() sets a box from the program, it does not start a closing save.
    for (const QString& column : kStateBoxes) {
        auto* combo = qobject_cast<QComboBox*>(editor(column));
        auto* line = qobject_cast<QLineEdit*>(editor(column));
        if (combo) connect(combo, &QComboBox::activated, this, [this] { closeIfFinished(); });
        if (line) connect(line, &QLineEdit::editingFinished, this, [this] { closeIfFinished(); });
    }
}

// Chooses the source of the job for the commands. A new job and a job open for change are read
// from the boxes, a locked one comes from the values filled last. An empty result means either
// that there is no job or that readControls() refused a typed value, and callers stop in both
// cases unless they can work without a job.
std::optional<RecordValues> Tfrm_tercume::currentJob()
{
    if (isNewRecord()) return readControls();
    if (!hasRecord()) return std::nullopt;
    if (!isRecordLocked()) return readControls();
    return shownJob();
}

// The common end of the status commands. It stores the job, reports a failure and refreshes the
// window through afterSave() on success. Two kinds of failure are told apart: an error thrown
// while saving is caught by runReportingErrors(), and a refusal returned as an outcome goes
// through report(). In both cases afterSave() is not reached.
bool Tfrm_tercume::saveChanged(const RecordValues& job)
{
    RecordOutcome outcome = RecordOutcome::nothing();
    if (!runReportingErrors(messages(), [&] {
            outcome = shell::withCashBox(
                *this, cashbank::CashBoxes::kChooseBox,
                [this](const cashbank::PickedCashBox& box) {
                    // The cash box picked during the save is kept in the window, not just for this
                    // call. book() is called inside the next callable, so it is made when the save
                    // runs and not before a pick could have been stored.
                    m_cashBox = {box.kasakodu, box.kasaadi, box.parabirimi};
                },
                [&] { return book().save(job, false); });
        }))
        return false;
    if (!report(outcome)) return false;
    afterSave(outcome);
    return true;
}

// Changes the boxes and nothing else: the translator is stored when the user saves the job.
// IsiTercumanaVerClick() makes the same choice but saves at once, which is why this one insists on
// an open job and that one does not.
bool Tfrm_tercume::TercumanAraClick()
{
    if (isRecordLocked()) return false;
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    const QString language = job->text(QStringLiteral("CEVRILECEKDIL"));
    // The namespace has to be written out. Inside the class the plain name pickTranslator means
    // the member, which may be an unset std::function, and calling that throws
    // std::bad_function_call.
    const std::optional<ChosenTranslator> chosen =
        pickTranslator ? pickTranslator(language) : translation::pickTranslator(m_session, messages(), this, language);
    if (!chosen) return false;
    TranslationStatus::takeTranslator(*job, *chosen);
    fill(*job);
    return true;
}

bool Tfrm_tercume::BulClick()
{
    // The column to search by comes from the window's fifth parameter, so the office can change it
    // without touching the code.
    const QString column = parameter(5);
    const std::optional<qint64> key =
        pickJob ? pickJob(column) : pickTranslationJob(m_session, messages(), this, column);
    if (!key) return false;
    // The key can be located only in an open list, so a list that was not loaded yet is opened
    // first.
    if (!dataset().isOpen()) openList();
    // A job the list does not hold leaves the list where it stands.
    if (!dataset().locate(QStringLiteral("KAYITNO"), QVariant(*key))) return false;
    return true;
}

// Invoices the current job in one of two ways. A locked job is passed by its key alone, with
// `edited` left empty. A job open for change is passed with the values of its boxes as well. The
// cheap refusals come first (no stored job, no right, already invoiced), then the question, so the
// user is not asked to confirm something that would be refused.
bool Tfrm_tercume::FaturalastirClick()
{
    if (!hasRecord() || isNewRecord()) return false;
    if (!rights().has(Right::KAYIT)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (shownJob().text(QStringLiteral("FATURASIKESILDIMI")).trimmed() == QLatin1String("E")) {
        messages().warning(TranslationInvoicing::kAlreadyInvoiced);
        return false;
    }
    if (!messages().question(TranslationInvoicing::kQuestion)) return false;
    const qint64 key = shownJob().key;
    // A job being changed is invoiced as the boxes show it; the boxes then
    // show what the invoice stored, so that saving the job afterwards keeps
    // the customer charged through the invoice alone.
    std::optional<RecordValues> edited;
    if (!isRecordLocked()) {
        edited = readControls();
        // readControls() has already told the user which number or date it refused. Going on
        // without the values would invoice the stored job instead of the one on the screen.
        if (!edited) return false;
    }
    TranslationInvoice done;
    try {
        Database& db = m_session.db;
        done = TranslationInvoicing(db, db.defaultTransaction(), m_session.ctx,
                                    book().postingContext(QDate::currentDate()))
                   .invoice(key, edited);
    } catch (const invoicing::InvoicePostingError& e) {
        // A refusal by the posting rules is shown as a warning, a database failure as an error. In
        // both cases the boxes and the list stay as they were, because they are changed further
        // down.
        messages().warning(e.message());
        return false;
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    if (edited) {
        // The list holds the stored job as invoiced now: a cancel shows it so.
        if (!runReportingErrors(messages(), [&] { dataset().refresh(); })) return false;
        // The invoice is noted in the values read before posting, and these go back into the
        // boxes. What the user typed but has not saved is kept that way, together with the invoice
        // just made.
        TranslationInvoicing::markInvoiced(*edited, done);
        fill(*edited);
    }
    messages().information(TranslationInvoicing::kDone);
    // A job still open for change keeps its boxes, filled just above, and its change goes on. Just
    // the locked job takes the step that follows a save.
    if (!edited) afterSave(RecordOutcome::ok({}, key));
    return true;
}

bool Tfrm_tercume::BirimFiyatDuzenleClick()
{
    if (!hasRecord() || isRecordLocked()) return false;
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    bool ok = false;
    // Parameter 2 is used when it is a number above zero. With "200" the call gets 200; with an
    // empty text, "abc", "0" or "-5" it gets 180.
    const double words = parameter(2).toDouble(&ok);
    if (const auto refused = TranslationInvoicing::unitPriceFromTotal(*job, ok && words > 0 ? words : 180.0)) {
        messages().warning(refused->message);
        // The refusal names the column at fault, and the cursor goes to its box so that the user
        // can correct it. A column without a box gets the message alone.
        if (QWidget* box = editor(refused->field)) box->setFocus();
        return false;
    }
    fill(*job);
    return true;
}

bool Tfrm_tercume::StopajHesaplaClick()
{
    if (isRecordLocked()) return false;
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    // The check box is read at the time of the double-click, so ticking it later changes nothing
    // until the calculation is run again. The result goes into the boxes and is stored by the
    // save.
    if (const auto refused = TranslationInvoicing::withholding(*job, chk_stopaj->isChecked())) {
        messages().warning(refused->message);
        if (QWidget* box = editor(refused->field)) box->setFocus();
        return false;
    }
    fill(*job);
    return true;
}

bool Tfrm_tercume::FaturaBasClick()
{
    return printForm(kTranslationInvoiceLayout);
}

// Prints the stored job, found by its key in the active company. Changes typed into the boxes but
// not saved do not appear on the form, so the job needs a key above zero.
bool Tfrm_tercume::printForm(const QString& layoutFile)
{
    if (!rights().has(Right::RAPOR)) {
        messages().warning(shell::refusal::kNotAuthorised);
        return false;
    }
    if (!hasRecord() || shownJob().key <= 0) return false;
    const qint64 key = shownJob().key;
    // These outputs belong to this one print and are separate from the ones kept for "Rapor Seç".
    // They are used by reference in the preview callback, so they must live until showPrint()
    // returns.
    shell::ReportOutputs outputs(m_session, messages(), this);
    if (previewPrint) outputs.preview = previewPrint;
    return shell::showPrint<TranslationPrint>(
        messages(), [&](TranslationPrint& print) { outputs.preview(print); },
        [&] {
            Database& db = m_session.db;
            auto print = translationForm(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu,
                                         m_session.ctx.programyolu, layoutFile, key);
            // A job that can no longer be found is turned into a DbError, so it takes the same way
            // out as a failed query and no empty form is shown.
            if (!print) throw DbError(QStringLiteral("Tercüme Kaydı Bulunamadı"));
            return print;
        });
}

bool Tfrm_tercume::IsiTercumanaVerClick()
{
    if (!hasRecord()) return false;
    // Works on a locked job as well as on an open one. For an open job the values come from the
    // boxes, so the save below also stores what else the user had typed.
    std::optional<RecordValues> job = currentJob();
    if (!job) return false;
    const QString language = job->text(QStringLiteral("CEVRILECEKDIL"));
    const std::optional<ChosenTranslator> chosen =
        pickTranslator ? pickTranslator(language) : translation::pickTranslator(m_session, messages(), this, language);
    // Without a translator the job stays as it is.
    if (!chosen) return false;
    TranslationStatus::takeTranslator(*job, *chosen);
    return saveChanged(*job);
}

// Applies one status step and saves it at once. The right is checked before the boxes are read, so
// a user without it is not first stopped by a badly typed number. An open job is saved with its
// other typed changes too, since currentJob() reads the boxes.
bool Tfrm_tercume::statusCommand(TranslationStatus::Action action)
{
    if (!hasRecord() || isNewRecord()) return false;
    if (const std::optional<QString> refused = TranslationStatus::refusal(action, rights())) {
        messages().warning(*refused);
        return false;
    }
    std::optional<RecordValues> job = currentJob();
    if (!job) return false;
    TranslationStatus::apply(action, *job, m_session.ctx.adsoyad, QDateTime::currentDateTime());
    return saveChanged(*job);
}

// Runs when a state box is left, so it stays quiet when there is nothing to do: an unfinished job
// or a missing right ends it without a message. closesItself() makes that decision from the job
// and the rights.
bool Tfrm_tercume::closeIfFinished()
{
    if (!hasRecord() || isNewRecord()) return false;
    std::optional<RecordValues> job = currentJob();
    if (!job || !TranslationStatus::closesItself(*job, rights())) return false;
    TranslationStatus::apply(TranslationStatus::Action::Closed, *job, {}, QDateTime::currentDateTime());
    return saveChanged(*job);
}

bool Tfrm_tercume::SmsGonderClick()
{
    if (!hasRecord()) return false;
    const RecordValues& job = shownJob();
    shell::SmsWindowRequest request;
    QString title;
    runReportingErrors(messages(), [&] {
        Database& db = m_session.db;
        Query q(db, db.defaultTransaction());
        // Several cards may carry the same code; the order makes the one with the lowest
        // FIRMA_KODU win on each call. When no card matches, the number and the title stay empty
        // and the window is opened for the user to complete.
        q.prepare(
            QStringLiteral("select first 1 CEP_TEL, FIRMA_ADI from FIRMALAR where CARIKOD = :code and "
                           "SIRKETKODU = :company order by FIRMA_KODU"));
        q.bind(QStringLiteral("code"), job.text(QStringLiteral("MUSTERICARIKOD")).trimmed());
        q.bind(QStringLiteral("company"), m_session.ctx.aktifsirketkodu);
        q.execute();
        if (q.next()) {
            request.edt_cepnolari = q.value(0).toString().trimmed();
            title = q.value(1).toString();
        }
    });
    request.Memo3 = TranslationStatus::doneMessage(job, title);
    return openWindow(request);
}

bool Tfrm_tercume::accountSummary(const QString& codeColumn)
{
    if (!rights().has(Right::CARIBILGIGOR)) {
        messages().warning(kNoInfoRight);
        return false;
    }
    const std::optional<RecordValues> job = currentJob();
    // No job and a job without a code give the same empty text, so one warning covers both. The
    // warning is chosen by the column, and the customer's wording is the one used for a column
    // that is neither the intermediary's nor the translator's.
    const QString code = job ? job->text(codeColumn).trimmed() : QString();
    if (code.isEmpty()) {
        messages().warning(codeColumn == QLatin1String("ARACICARIKOD")
                               ? QStringLiteral("Aracı Carı Kodu Boş Olamaz.Lütfen Carı Kart Seciniz")
                           : codeColumn == QLatin1String("CEVIRMENCARIKOD")
                               ? QStringLiteral("Tercüman Carı Kodu Boş Olamaz.Lütfen Tercüman Kartı Seciniz")
                               : QStringLiteral("Carı Kod Boş Olamaz.Lütfen Carı Kart Seciniz"));
        if (QWidget* box = editor(codeColumn)) box->setFocus();
        return false;
    }
    return openWindow(accounts::AccountSummaryRequest{code});
}

bool Tfrm_tercume::sendMail(TranslationMails::Kind kind, bool viaMenu)
{
    // The right is asked for on the menu path alone. A caller that passes false for `viaMenu` goes
    // straight on to the window.
    if (viaMenu && !rights().has(Right::NETUYGULAMA)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:NetUygulama)"));
        return false;
    }
    const std::optional<RecordValues> job = currentJob();
    // Without a job the mail is built from empty values, so the e-mail window opens all the same
    // and the user fills it in.
    return openWindow(TranslationMails::mail(kind, job.value_or(RecordValues{}), m_session.ctx));
}

bool Tfrm_tercume::FtpGonderClick()
{
    if (!rights().has(Right::NETUYGULAMA)) {
        messages().warning(QStringLiteral("Bu İşlem İçin Yetkili Değilsiniz.(Yetki:NetUygulama)"));
        return false;
    }
    const std::optional<RecordValues> job = currentJob();
    if (!job) return false;
    QString problem;
    // The server settings are read before the file chooser appears, so a missing setting is
    // reported before the user has spent time picking a file.
    const std::optional<FtpsUpload> server = JobUpload::settings(m_session.ctx.programyolu, &problem);
    if (!server) {
        messages().error(problem);
        return false;
    }
    // A cancelled chooser sends nothing.
    const std::optional<QString> chosen = chooseUploadFile ? chooseUploadFile() : [this]() -> std::optional<QString> {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Gönderilecek Dosyayı Seçin"));
        if (path.isEmpty()) return std::nullopt;
        return path;
    }();
    if (!chosen) return false;
    // The name on the server is built from the file number and the chosen file. No result means
    // that no acceptable name could be made, and nothing is sent.
    const std::optional<QString> remote = JobUpload::remoteName(job->text(QStringLiteral("DOSYANO")), *chosen);
    if (!remote) {
        messages().warning(JobFolders::kUnsafeName);
        return false;
    }
    if (auto* source = qobject_cast<QLineEdit*>(editor(QStringLiteral("KAYNAKDOSYAYOLU"))); source && !isRecordLocked())
        source->setText(*chosen);
    statusBar->showMessage(QStringLiteral("İŞLEM SÜRÜYOR. LÜTFEN BEKLEYİN"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The transfer runs in this thread and the window waits for it, hence the wait cursor. Nothing
    // may return between setting and restoring that cursor, or it would stay over the whole
    // program. The result is the text of the failure, empty on success.
    const QString failure = server->send(*chosen, *remote);
    QApplication::restoreOverrideCursor();
    statusBar->clearMessage();
    if (!failure.isEmpty()) {
        messages().error(failure);
        return false;
    }
    messages().information(JobUpload::kDone);
    return true;
}

bool Tfrm_tercume::KlasorOlusturClick()
{
    if (!rights().has(Right::EKVERIGIR)) {
        messages().warning(kNoFilesRight);
        return false;
    }
    const std::optional<RecordValues> job = currentJob();
    if (!job) return false;
    QStringList values;
    // Parameters count from 1 while the list counts from 0: with three of them, parameter(1) to
    // parameter(3) become values 0 to 2. None may be left out, because the settings are read by
    // position.
    for (int position = 1; position <= definition().parameters.size(); ++position) values << parameter(position);
    const JobFolders::Outcome outcome = JobFolders::createFolders(
        JobFolders::Settings::fromParameters(values), job->text(QStringLiteral("MUSTERICARIKOD")),
        job->text(QStringLiteral("DOSYANO")), QDate::currentDate());
    // Success and message are independent here. The text decides whether a box is shown and `done`
    // decides which kind, so an outcome without a text passes in silence.
    if (!outcome.message.isEmpty()) {
        if (outcome.done)
            messages().information(outcome.message);
        else
            messages().warning(outcome.message);
    }
    return outcome.done;
}

bool Tfrm_tercume::GorevVerClick()
{
    if (!frame().require(Right::EKVERIGIR, QStringLiteral(".(Yetki:EkVeriGir)"))) return false;
    if (!hasRecord() || isNewRecord()) return false;
    const RecordValues job = shownJob();
    if (job.key <= 0) return false;
    const auto text = [&job](const char* column) { return job.text(QString::fromLatin1(column)); };
    shell::TaskWindowRequest request;
    request.gorev_adres = text("MUSTERICARIADRES");
    request.gorev_evrakturu = QStringLiteral("TERCÜME");
    // The task points to the job by its record key, not by the file number the user sees. That is
    // why a job without a key above zero is refused above.
    request.gorev_evrakno = QString::number(job.key);
    request.gorev_carikod = text("MUSTERICARIKOD");
    request.gorev_cariunvan = text("MUSTERICARIUNVAN");
    request.gorev_yetkili = text("MUSTERIYETKILISI");
    request.gorev_email = text("MUSTERIEMAIL");
    request.gorev_tel = text("MUSTERITEL");
    return openWindow(request);
}

// Posts again the jobs the list holds at the moment, not those of the whole table. After
// MusteriIsleriClick(), for example, that is one customer's jobs. They are collected first and
// handed over together, so the cursor is back in its place before posting begins.
bool Tfrm_tercume::TumBilgileriYenidenIsleClick()
{
    Dataset& ds = dataset();
    if (!ds.isOpen()) return false;
    // From the first job of the list to the last; the cursor returns where it stood.
    const int current = ds.currentRow();
    QList<RecordValues> jobs;
    for (int row = 0; row < ds.rowCount(); ++row) {
        ds.setCurrentRow(row);
        RecordValues job = TranslationJobs::records().fromDataset(ds);
        // The key is set apart from the other values, from KAYITNO of the same row, so that each
        // collected job carries the record it belongs to.
        job.key = ds.value(QStringLiteral("KAYITNO")).toLongLong();
        jobs << job;
    }
    // A negative row means that the list had no current row at the start, and then there is none
    // to return to.
    if (current >= 0) ds.setCurrentRow(current);
    RecordOutcome outcome = RecordOutcome::nothing();
    if (!runReportingErrors(messages(), [&] { outcome = book().repost(jobs); })) return false;
    if (!outcome.done()) {
        messages().warning(outcome.message);
        return false;
    }
    messages().information(outcome.message);
    return true;
}

bool Tfrm_tercume::TeklifOlusturClick()
{
    return makeDocument(JobFolders::Document::Offer);
}

bool Tfrm_tercume::IsEmriOlusturClick()
{
    return makeDocument(JobFolders::Document::WorkOrder);
}

// Makes the offer or the work order from a template in the program folder. It fails in two ways:
// an outcome that is not done is a warning about the job or the settings, a DocxTemplateError is
// shown as an error. It needs no saved job, since currentJob() also reads a new one from the
// boxes.
bool Tfrm_tercume::makeDocument(JobFolders::Document document)
{
    if (!rights().has(Right::EKVERIGIR)) {
        messages().warning(kNoFilesRight);
        return false;
    }
    const std::optional<RecordValues> job = currentJob();
    if (!job) return false;
    QStringList values;
    for (int position = 1; position <= definition().parameters.size(); ++position) values << parameter(position);
    try {
        const JobFolders::Outcome outcome =
            JobFolders::makeDocument(JobFolders::Settings::fromParameters(values), m_session.ctx.programyolu, *job,
                                     document, QDate::currentDate());
        if (!outcome.done) {
            messages().warning(outcome.message);
            return false;
        }
        messages().information(outcome.message);
        return true;
    } catch (const DocxTemplateError& e) {
        messages().error(e.message());
        return false;
    }
}

bool Tfrm_tercume::DosyaYonetimiClick()
{
    if (!rights().has(Right::EKVERIGIR)) {
        messages().warning(kNoFilesRight);
        return false;
    }
    if (!hasRecord() || isNewRecord() || shownJob().key <= 0) return false;
    const RecordValues& job = shownJob();
    const QDateTime delivered = job.values.value(QStringLiteral("TESLIMTARIHI")).toDateTime();
    shell::AttachmentsWindowRequest request;
    // The last part is the title of the attachments: file number, hyphen, delivery date, fixed
    // ending. Without a valid delivery date the middle stays empty, so file number 15 gives "15-
    // Tarihli Tercume".
    request.record = {job.key, kTranslationNotes, job.text(QStringLiteral("MUSTERICARIKOD")),
                      job.text(QStringLiteral("MUSTERICARIUNVAN")),
                      job.text(QStringLiteral("DOSYANO")) + QLatin1Char('-') +
                          (delivered.isValid() ? delivered.toString(QStringLiteral("dd.MM.yyyy")) : QString()) +
                          QStringLiteral(" Tarihli Tercume")};
    return openWindow(request);
}

bool Tfrm_tercume::MusteriIsleriClick()
{
    // The list is replaced by the result, which moves the current record. A job open for change
    // would lose its place, so the command waits until the job is locked.
    if (!isRecordLocked() || !hasRecord()) return false;
    const QString customer = shownJob().text(QStringLiteral("MUSTERICARIKOD"));
    return runReportingErrors(messages(), [&] { book().ofCustomer(customer).openIn(dataset()); });
}

bool Tfrm_tercume::CevirmenIsleriClick()
{
    if (!isRecordLocked() || !hasRecord()) return false;
    // The code is taken into its own text before the list is opened again, because the shown job
    // follows the list and may be another one afterwards.
    const QString translator = shownJob().text(QStringLiteral("CEVIRMENCARIKOD"));
    return runReportingErrors(messages(), [&] { book().ofTranslator(translator).openIn(dataset()); });
}

// Offers the values stored before in a column and writes the chosen one into its box, without
// saving. The picker also opens over a locked job, where it serves for looking.
bool Tfrm_tercume::valuePicked(const QString& column)
{
    const auto found = std::find_if(kValueBoxes.cbegin(), kValueBoxes.cend(),
                                    [&](const ValueBox& v) { return column == QLatin1String(v.column); });
    if (found == kValueBoxes.cend()) return false;
    const std::optional<RecordValues> job = currentJob();
    shell::DistinctValueRequest request;
    request.tablo = QStringLiteral("TERCUME");
    request.alan = column;
    // Without a job to read the filter values from, the picker still opens and offers the column
    // unfiltered.
    if (found->filters.size() == 2 && job) {
        request.filtrealan1 = QString::fromLatin1(found->filters.at(0));
        request.filtredeger1 = job->text(request.filtrealan1).trimmed();
        request.filtrealan2 = QString::fromLatin1(found->filters.at(1));
        request.filtredeger2 = job->text(request.filtrealan2).trimmed();
    }
    if (found->likeTyped)
        if (auto* combo = qobject_cast<QComboBox*>(editor(column))) request.benzer = combo->currentText().trimmed();
    const std::optional<QString> value =
        pickValue ? pickValue(request) : shell::pickDistinctValue(m_session, messages(), this, request);
    // A value chosen while the job is locked is dropped.
    if (!value || isRecordLocked()) return false;
    QWidget* box = editor(column);
    const Kind kind = m_kinds.value(column);
    if (kind == Kind::Amount || kind == Kind::Count) {
        // The prices come back as stored numbers; the box shows them as typed ones.
        bool ok = false;
        const double number = value->toDouble(&ok);
        if (!ok) return false;
        if (auto* e = qobject_cast<QLineEdit*>(box))
            e->setText(displayformat::formatNumber(number, QStringLiteral("#,##0.00")));
        return true;
    }
    if (auto* e = qobject_cast<QLineEdit*>(box)) e->setText(*value);
    // The box is either a line edit or a combo box, so one of the two casts fails and is skipped.
    // A combo box that is not editable takes the value only if it is among its items.
    if (auto* c = qobject_cast<QComboBox*>(box)) c->setCurrentText(*value);
    return true;
}

bool Tfrm_tercume::FaturaAraClick()
{
    if (!hasRecord() && !isNewRecord()) return false;
    std::optional<QVariantHash> invoice;
    if (pickInvoice) {
        invoice = pickInvoice();
    } else if (const auto chosen = invoicing::pickInvoice(m_session, messages(), this)) {
        // Just the number and the date of the picked invoice are needed, so the program's picker
        // is cut down to the same two names that the replaceable one returns.
        invoice = QVariantHash{{QStringLiteral("FATURANO"), chosen->row.value(QStringLiteral("FATURANO"))},
                               {QStringLiteral("FATURATARIHI"), chosen->row.value(QStringLiteral("FATURATARIHI"))}};
    }
    if (!invoice) return false;
    // The job goes into change, which its right governs; the values are saved with it.
    if (isRecordLocked() && !btn_degistirClick()) return false;
    // Read after the job has gone into change, so the values come from the open record. Reading
    // earlier would miss whatever opening it had put into the boxes.
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    job->set(QStringLiteral("FATURANO"), invoice->value(QStringLiteral("FATURANO")));
    job->set(QStringLiteral("FATURATARIHI"), invoice->value(QStringLiteral("FATURATARIHI")));
    job->set(QStringLiteral("FATURASIKESILDIMI"), QStringLiteral("E"));
    // The invoice already charges the customer. With "E" for invoiced and "H" here the job does
    // not charge the same amount a second time.
    job->set(QStringLiteral("MUSTERICH"), QStringLiteral("H"));
    fill(*job);
    return true;
}

bool Tfrm_tercume::StokAraClick()
{
    if (isRecordLocked()) return false;
    // The picker comes before the boxes are read, so a cancelled choice ends the command without a
    // message about some badly typed number.
    const std::optional<std::pair<QString, QString>> stock =
        pickStock ? pickStock() : stock::pickStockCodeAndName(m_session, messages(), this);
    if (!stock) return false;
    std::optional<RecordValues> job = readControls();
    if (!job) return false;
    job->set(QStringLiteral("STOKKODU"), stock->first);
    job->set(QStringLiteral("STOKADI"), stock->second);
    fill(*job);
    return true;
}

void Tfrm_tercume::pageGuard(int index)
{
    QWidget* page = tabs->widget(index);
    // Pages are compared by widget and not by number, so reordering the tabs does not break the
    // check. Going to tab 0 raises the signal again, and this second call ends at once because tab
    // 0 is neither of the two guarded pages.
    if ((page == pnl_fatura && !rights().has(Right::CARITUTARGOR)) ||
        (page == pnl_degerlendirme && !rights().has(Right::OZELYETKI4)))
        tabs->setCurrentIndex(0);
}

bool Tfrm_tercume::TumIsleriKilitleClick()
{
    if (!rights().has(Right::EKISLEMYAP)) {
        messages().warning(TranslationStatus::kNoRight);
        return false;
    }
    bool done = runReportingErrors(messages(), [&] {
        Database& db = m_session.db;
        // Works on the active company in the database and not on the rows of the list, so jobs
        // outside the shown list are locked too. The closing message appears only when no error
        // was reported.
        TranslationStatus::lockAll(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
    });
    if (done) messages().information(TranslationStatus::kAllLocked);
    return done;
}

}  // namespace nor::translation
