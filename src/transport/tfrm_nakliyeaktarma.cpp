/*
 * Lists transport jobs by the criteria on the panel, sums them up by group under the list, and
 * writes the listed jobs into an invoice that is being entered. The opening window hands over that
 * invoice and the sender range through preset, which must happen before AktarClick can do
 * anything. A listing fills the job list in the base window and then calls afterListing, which
 * reopens the group summary from the same query object. AktarClick takes jobs and groups from that
 * query, and starts a listing itself when there has been none. The two Excel commands read the job
 * list and the group summary respectively.
 */
#include "tfrm_nakliyeaktarma.h"

#include "accountpicker.h"
#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "invoicewindowcontroller.h"
#include "messages.h"
#include "reportoutputs.h"
#include "tfrm_stokadi_arama.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace nor::transport {
namespace {

const QString kQuestion = QStringLiteral("Bu İşleme Devam Etmek İstiyor musunuz ? ");
const QString kWarning = QStringLiteral(
    "Aktara Bastığınızda Nakliyeden Borclandırma Kalkar. Yanlış Aktarma varsa Nakliyeden F:kesildimi ve "
    "Müşteri CH Atma yı düzeltiniz");

}  // namespace

// The query object handed to the base here is the one rules() casts back to TransportTransferQuery
// without a check, so a different query type must not be passed.
Tfrm_nakliyeaktarma::Tfrm_nakliyeaktarma(shell::Session& session, Messages& messages, QWidget* parent)
    : shell::ReportWindow(
          session, messages,
          std::make_unique<TransportTransferQuery>(session.db, session.db.defaultTransaction(), session.ctx), parent)
{
    setObjectName(QStringLiteral("Tfrm_nakliyeaktarma"));
    setWindowTitle(definition().title);
    Database& db = session.db;
    m_groups = std::make_unique<Dataset>(db, db.defaultTransaction());
    if (QComboBox* sort = cmb_index1) sort->setToolTip(QStringLiteral("İndexleme İçin Bir Alan Secin"));

    grd_grup = new DataGrid(this);
    grd_grup->setObjectName(QStringLiteral("grd_grup"));
    grd_grup->setMessages(&messages);
    grd_grup->setDataset(m_groups.get());
    grd_grup->setMaximumHeight(140);
    // The indexes 1, 2 and 3 place the group grid, the result label and the warning in that order
    // behind the body's first item. Inserting another widget earlier shifts them all.
    body()->insertWidget(1, grd_grup);
    lbl_aktarim = new QLabel(this);
    lbl_aktarim->setObjectName(QStringLiteral("lbl_aktarim"));
    body()->insertWidget(2, lbl_aktarim);
    lbl_uyari = new QLabel(kWarning, this);
    lbl_uyari->setObjectName(QStringLiteral("lbl_uyari"));
    lbl_uyari->setWordWrap(true);
    lbl_uyari->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    body()->insertWidget(3, lbl_uyari);
    addPickers();
    // Fourteen criteria rows, the job list and the summary under them.
    resize(1240, 880);

    // The frame's list command keeps its key under this window's caption.
    for (QAction* a : menuBar->actions())
        if (a->text() == QStringLiteral("Listele [F7]")) a->setText(QStringLiteral("Listele [ F7 ]"));
    addCommand(
        nullptr, QStringLiteral("AKTAR [ F5 ]   "), [this] { AktarClick(); }, QKeySequence(Qt::Key_F5));
    QMenu* work = menuBar->addMenu(QStringLiteral("İşlemler"));
    addCommand(work, QStringLiteral("Kaydı Excele Aktar"), [this] { KaydiExceleAktar1Click(); });
    addCommand(work, QStringLiteral("Detayını Excele Aktar"), [this] { DetayiniExceleAktar1Click(); });
    addCommand(
        nullptr, QStringLiteral("  Kapat  "), [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_K));
}

Tfrm_nakliyeaktarma::~Tfrm_nakliyeaktarma()
{
    // The grid is a child widget and is deleted by the base destructor, after the member m_groups
    // has already gone. It therefore lets go of the dataset here, while both still exist.
    grd_grup->setDataset(nullptr);
}

void Tfrm_nakliyeaktarma::addPickers()
{
    // Gives the chosen account's code, or none when the picker was cancelled. A function set in
    // pickAccountCode takes the place of the dialog.
    const auto account = [this](const QString& caption) -> std::optional<QString> {
        if (pickAccountCode) return pickAccountCode(caption);
        accounts::AccountPickRequest request;
        request.caption = caption;
        if (const auto pick = accounts::pickAccount(session(), messages(), this, request)) return pick->carikod;
        return std::nullopt;
    };
    // Adds one button that fills both ends of a code range with the same account, so the range
    // narrows to that account. For "edt_carikod" the boxes are edt_carikod1 and edt_carikod2, and
    // the button belongs to the second.
    const auto range = [this, account](const char* field, const char* name, const char* hint, const char* caption) {
        const QString first = QString::fromLatin1(field) + QLatin1Char('1');
        const QString second = QString::fromLatin1(field) + QLatin1Char('2');
        // The lambda runs long after this function has returned, so it holds its own copies of the
        // names, the caption and the account helper.
        addPickerButton(second, QString::fromLatin1(name), QString::fromUtf8(hint),
                        [this, account, first, second, caption = QString::fromUtf8(caption)] {
                            if (const std::optional<QString> code = account(caption)) {
                                setCriterionText(first, *code);
                                setCriterionText(second, *code);
                            }
                        });
    };
    range("edt_carikod", "btn_gonderenara", "Gönderen Ara", "GÖNDEREN Seciniz");
    range("edt_soforkodu", "btn_soforara", "Şoför Ara", "ŞOFÖR Seciniz");
    range("edt_alicikodu", "btn_aliciara", "Alıcı Ara", "ALICI Seciniz");
    addPickerButton(QStringLiteral("edt_malinkodu"), QStringLiteral("btn_stokara"), QStringLiteral("Stok kodu Arama"),
                    [this] {
                        std::optional<QString> code;
                        if (pickStockCode) {
                            code = pickStockCode();
                        } else {
                            stock::Tfrm_stokadi_arama picker(session(), messages(), this);
                            // The code is copied out of the picker's dataset while the picker is
                            // still alive; it is destroyed at the end of this block.
                            if (picker.pick()) code = picker.t_stok().asString(QStringLiteral("STOKNO"));
                        }
                        if (code) setCriterionText(QStringLiteral("edt_malinkodu"), *code);
                    });
}

void Tfrm_nakliyeaktarma::preset(const invoicing::TransportTransferRequest& request)
{
    // The window keeps a plain pointer and does not own the invoice controller. AktarClick uses it
    // later, so the controller has to live at least as long as transfers are possible.
    m_invoice = request.invoice;
    setCriterionText(QStringLiteral("edt_carikod1"), request.edt_carikod1);
    setCriterionText(QStringLiteral("edt_carikod2"), request.edt_carikod2);
    if (QComboBox* box = combos.value(QStringLiteral("edt_fkesildimi"))) box->setCurrentText(request.edt_fkesildimi);
}

void Tfrm_nakliyeaktarma::afterListing()
{
    // The summary always follows the listing: a listing that finds nothing shows no groups.
    rules().groupSummary().openIn(*m_groups);
    m_groups->fetchAll();
    // KAYITNOLAR is hidden in the grid but remains a column of the dataset. The hiding is repeated
    // after each listing because the dataset has been opened anew.
    grd_grup->setColumnVisible(QStringLiteral("KAYITNOLAR"), false);
    // The groups' columns are headed by the words of their names, as every list's are.
}

int Tfrm_nakliyeaktarma::AktarClick()
{
    // Only into an invoice being entered.
    if (!m_invoice || !m_invoice->hasInvoice() || !m_invoice->isOpenForEntry()) return 0;
    if (!messages().question(kQuestion)) return 0;
    // A transfer before any listing lists first, with the panel as it stands.
    if (!rules().listed() && !listele()) return 0;
    // The count is assigned once transferJobs has returned. When the guarded work ends early, it
    // is still 0, and both the label and the result say so.
    int added = 0;
    guarded([&] {
        const TransferChoice choice{ticks.value(QStringLiteral("chk_grupla"))->isChecked(),
                                    ticks.value(QStringLiteral("chk_uluslararasi"))->isChecked()};
        // Jobs and groups come from the last listing, not from criteria typed since. With
        // chk_grupla unticked an empty group list is passed along with the jobs.
        const QList<TransportJob> jobs = rules().listedJobs();
        added =
            transferJobs(*m_invoice, jobs, choice.grouped ? rules().listedGroups() : QList<TransportGroup>{}, choice);
    });
    lbl_aktarim->setText(QStringLiteral("Faturaya Aktarılan Satır : %1").arg(added));
    return added;
}

void Tfrm_nakliyeaktarma::KaydiExceleAktar1Click()
{
    outputs().excelAktar2(listDataset(), windowTitle());
}

void Tfrm_nakliyeaktarma::DetayiniExceleAktar1Click()
{
    outputs().excelAktar2(*m_groups, windowTitle());
}

}  // namespace nor::transport
