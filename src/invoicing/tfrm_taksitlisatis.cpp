/*
 * Runs the window for sales paid by instalments and starts the documents that belong to one. The
 * sale at hand lives in m_row: showRow copies it to the boxes, readBoxes copies the boxes back,
 * and recalculate previews the figures without touching it. m_open tells whether the sale is being
 * entered; while it is false, showRow first reads the list's current row again. Commands that
 * store something therefore lock before they reload, and they run inside guarded, which turns
 * exceptions into messages.
 */
#include "tfrm_taksitlisatis.h"

#include "accountpicker.h"
#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "fieldkind.h"
#include "invoicesettings.h"
#include "messages.h"
#include "reportoutputs.h"
#include "requests/accountrequests.h"
#include "requests/cashbankrequests.h"
#include "requests/invoicerequests.h"
#include "requests/portfoliorequests.h"
#include "typedinput.h"
#include "windowrules.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace nor::invoicing {
namespace {

shell::ModuleWindowDefinition instalmentDefinition()
{
    shell::ModuleWindowDefinition d;
    d.moduleKey = Tfrm_taksitlisatis::kModule;
    d.windowKey = Tfrm_taksitlisatis::kModule;
    d.caption = QStringLiteral("Taksıtlı Satış");
    d.texts.locked = QStringLiteral("KAYIT KİLİTLİ");
    d.texts.open = QStringLiteral("KAYIT DÜZENLE");
    return d;
}

QString amount(double v)
{
    return displayformat::formatNumber(v, QStringLiteral("#,##0.00"));
}

// An unset date becomes an empty text, so its box looks empty.
QString dateText(const QDate& d)
{
    return d.isValid() ? displayformat::formatDate(d) : QString();
}

}  // namespace

Tfrm_taksitlisatis::Tfrm_taksitlisatis(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, instalmentDefinition(), parent)
{
    setObjectName(QStringLiteral("frm_taksitlisatis"));
    auto* grid = new QGridLayout(panel);
    auto* left = new QFormLayout;
    auto* right = new QFormLayout;
    auto* payments = new QFormLayout;
    grid->addLayout(left, 0, 0);
    grid->addLayout(right, 0, 1);
    grid->addLayout(payments, 0, 2);
    // A width of 0 leaves the length free. QLineEdit also cuts text set by code at its maximum
    // length, so an address of 90 characters put in by showRow comes back from readBoxes as its
    // first 80.
    const auto box = [this](QFormLayout* form, const QString& caption, int width = 0) {
        auto* e = new QLineEdit(panel);
        if (width > 0) e->setMaxLength(width);
        form->addRow(caption, e);
        return e;
    };
    edt_islemtarihi = box(left, QStringLiteral("İşlem Tarihi"));
    edt_carikod = new QLineEdit(panel);
    // The account code comes only from the picker, so readBoxes leaves CARIKOD alone.
    edt_carikod->setReadOnly(true);
    btn_carikod = new QPushButton(QStringLiteral("..."), panel);
    btn_carikod->setToolTip(QStringLiteral("Carı Kart Arama"));
    btn_carikod->setAutoDefault(false);
    auto* account = new QHBoxLayout;
    account->addWidget(edt_carikod);
    account->addWidget(btn_carikod);
    left->addRow(QStringLiteral("Carı Kod"), account);
    edt_cariunvan = box(left, QStringLiteral("Carı Ünvan"), 60);
    edt_cariadres = box(left, QStringLiteral("Adres"), 80);
    edt_caritelefon = box(left, QStringLiteral("Telefon"), 15);
    edt_ozelkod = box(left, QStringLiteral("Özel Kod"), 15);
    edt_aciklama = box(left, QStringLiteral("Acıklama"), 50);
    edt_satici = box(left, QStringLiteral("Satıcı"), 20);
    edt_kefiladi = box(right, QStringLiteral("Kefil Adı"), 25);
    edt_kefiltel = box(right, QStringLiteral("Kefil Tel"), 15);
    edt_faturano = box(right, QStringLiteral("Fatura No"), 15);
    edt_faturatarihi = box(right, QStringLiteral("Fatura Tarihi"));
    edt_taksitbaslamatarihi = box(right, QStringLiteral("Taksit Başlama Tarihi"));
    edt_taksitadeti = box(right, QStringLiteral("Taksit Adedi"));
    edt_tasittutari = box(right, QStringLiteral("Taksit Tutarı"));
    for (QLineEdit* date : {edt_islemtarihi, edt_faturatarihi, edt_taksitbaslamatarihi}) makeTypedBox(date);
    edt_faturatutari = box(payments, QStringLiteral("Fatura Tutarı"));
    edt_borcdekonttutari = box(payments, QStringLiteral("Borc Dekontu"));
    edt_nakittutari = box(payments, QStringLiteral("Nakit"));
    edt_cektutari = box(payments, QStringLiteral("Cek"));
    edt_haveletutari = box(payments, QStringLiteral("Havale"));
    edt_senettutari = box(payments, QStringLiteral("Senet Toplamı"));
    // Read-only as well: SENETTUTARI is shown from m_row and not read back by readBoxes.
    edt_senettutari->setReadOnly(true);
    lbl_kalanborc = new QLabel(QStringLiteral("0"), panel);
    lbl_kalanborc->setObjectName(QStringLiteral("lbl_kalanborc"));
    payments->addRow(QStringLiteral("Kalan Borc"), lbl_kalanborc);

    // The documents made from the sale.
    auto* buttons = new QHBoxLayout;
    // Auto-default is off so that Enter in a dialog's box does not press one of these buttons and
    // start a document.
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    BitBtn2 = button("BitBtn2", QStringLiteral("Fatura Oluştur"));
    BitBtn7 = button("BitBtn7", QStringLiteral("Borc Dekontu Oluştur"));
    BitBtn6 = button("BitBtn6", QStringLiteral("Nakit Ödeme"));
    BitBtn3 = button("BitBtn3", QStringLiteral("Senet Oluştur"));
    BitBtn4 = button("BitBtn4", QStringLiteral("Cek Girişi"));
    BitBtn5 = button("BitBtn5", QStringLiteral("Havale Girişi"));
    // Beside the panel, not in it: the commands work on the current sale in either state.
    auto* bar = new QWidget(this);
    // Setting the layout also makes bar the parent of the buttons, so they follow its enabled
    // state and not the panel's.
    bar->setLayout(buttons);
    // The bar goes right after the panel. If the panel is not found directly in this layout,
    // indexOf gives -1 and the bar lands at index 0, the top.
    if (auto* windowLayout = qobject_cast<QVBoxLayout*>(layout()))
        windowLayout->insertWidget(windowLayout->indexOf(panel) + 1, bar);

    connect(btn_carikod, &QPushButton::clicked, this, [this] { btn_carikodClick(); });
    connect(BitBtn6, &QPushButton::clicked, this, [this] { NakitOdemeClick(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { SenetOlusturClick(); });
    // The request is built inside the lambda, so it takes the account m_row holds when the lambda
    // runs, not the blank one of construction time. handBack is the way back: it passes the saved
    // invoice's total, number and date to invoiceSaved.
    linkWindow(BitBtn2, InvoiceWindowRequest::kWindowClass, [this] {
        InvoiceWindowRequest r;
        r.startNew = true;
        r.carikod = m_row.CARIKOD;
        r.handBack = [this](double total, const QString& number, const QDateTime& date) {
            invoiceSaved(total, number, date);
        };
        return shell::WindowRequest(r);
    });
    linkWindow(BitBtn7, accounts::LedgerWindowRequest::kWindowClass, [this] {
        return shell::WindowRequest(accounts::LedgerWindowRequest{m_row.CARIKOD, m_row.CARIUNVAN, {}, false});
    });
    linkWindow(BitBtn4, portfolio::ChequeWindowRequest::kWindowClass, [this] {
        return shell::WindowRequest(portfolio::ChequeWindowRequest{m_row.CARIKOD, m_row.CARIUNVAN, true});
    });
    linkWindow(BitBtn5, cashbank::BankWindowRequest::kWindowClass, [this] {
        return shell::WindowRequest(cashbank::BankWindowRequest{m_row.CARIKOD, m_row.CARIUNVAN});
    });
    // textEdited fires for typing but not for setText, so showRow and recalculate can write boxes
    // without setting off another run. The instalment box is left out because it is a result: a
    // figure typed there stays until the next recalculate.
    for (QLineEdit* e :
         {edt_faturatutari, edt_borcdekonttutari, edt_nakittutari, edt_cektutari, edt_haveletutari, edt_taksitadeti})
        connect(e, &QLineEdit::textEdited, this, [this] { recalculate(); });

    takeCommand(Yeni1, [this] { btn_yeniClick(); });
    takeCommand(Kaydet1, [this] { btn_kaydetClick(); });
    takeCommand(Degistir1, [this] { btn_degistirClick(); });
    takeCommand(ptal1, [this] { btn_iptalClick(); });
    takeCommand(Sil1, [this] { btn_silClick(); });
    Kaydet1->setShortcut(QKeySequence(Qt::Key_F5));
    m_outputs = std::make_unique<shell::ReportOutputs>(session, messages, this);
    QMenu* reports = menuBar->addMenu(QStringLiteral("Rapor"));
    QAction* chooser = reports->addAction(QStringLiteral("Raporlama"), this, [this] { Raporlama1Click(); });
    chooser->setObjectName(QStringLiteral("Raporlama1"));
    QAction* print = reports->addAction(QStringLiteral("Rapor"), this, [this] { Rapor1Click(); });
    print->setObjectName(QStringLiteral("Rapor1"));
    print->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Moving in the list shows the new row only when no sale is being entered, as showRow would
    // write m_row over what has been typed. m_showing keeps reloadList's own move from reading the
    // row twice.
    connect(&dataset(), &Dataset::currentRowChanged, this, [this] {
        if (!m_open && !m_showing) showRow();
    });

    // A member function object, so the picker can be replaced; btn_carikodClick does nothing when
    // it is empty. The address joins three trimmed fields with slashes, and empty fields keep
    // theirs: "Street 5", "" and "City" give "Street 5//City".
    pickAccount = [this]() -> std::optional<PickedAccount> {
        const std::optional<accounts::AccountPick> card =
            accounts::pickAccount(this->session(), this->messages(), this);
        if (!card) return std::nullopt;
        const auto text = [&card](const char* field) { return card->row.text(QString::fromLatin1(field)).trimmed(); };
        return PickedAccount{card->carikod, card->firmaAdi,
                             text("ADRES") + QLatin1Char('/') + text("ILCE") + QLatin1Char('/') + text("IL"),
                             text("TEL1")};
    };
    m_row = sales().fresh();
}

Tfrm_taksitlisatis::~Tfrm_taksitlisatis() = default;

// Builds a new object on each call from the session's current company and user, and loads the
// invoice settings each time. Keep the result in a variable when several calls are needed in a
// row. Only a DbError from the settings is absorbed; other exceptions reach the caller.
InstalmentSales Tfrm_taksitlisatis::sales()
{
    Database& db = session().db;
    const QString& company = session().ctx.aktifsirketkodu;
    QString currency;
    try {
        currency = InvoiceSettings::load(db, db.defaultTransaction(), company).paraBirimi();
    } catch (const DbError&) {
        // The home currency's default serves when the parameters cannot be read.
    }
    return InstalmentSales(db, db.defaultTransaction(), company, session().ctx.kullanici, currency);
}

// Returns true when work ran to its end and false once the user has been told why not: a refusal
// as a warning, other runtime errors as an error. It puts no members back, so what work changed in
// m_row before it threw stays changed.
bool Tfrm_taksitlisatis::guarded(const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const InstalmentSaleRefusal& r) {
        messages().warning(r.text());
    } catch (const std::runtime_error& e) {
        // A refused posting or a database failure: nothing of the command stays.
        if (const auto* db = dynamic_cast<const DbError*>(&e))
            messages().error(db->message());
        else
            messages().error(QString::fromStdString(e.what()));
    }
    return false;
}

void Tfrm_taksitlisatis::loadData()
{
    // The list comes first: lock writes the remaining debt from m_row, which reloadList has just
    // filled.
    reloadList(0);
    lock(true);
}

// Reopens the list and moves to the row whose KAYITNO is current; 0, or a key that is not in the
// list, leaves the dataset on the row it chose itself. showRow runs even when opening failed, so
// the boxes are refreshed in either case.
void Tfrm_taksitlisatis::reloadList(qint64 current)
{
    guarded([&] {
        sales().list().openIn(dataset());
        // The search below goes by rowCount, so the rows are fetched up front.
        dataset().fetchAll();
        m_showing = true;
        for (int r = 0; r < dataset().rowCount(); ++r)
            if (current != 0 &&
                dataset().value(r, dataset().fieldIndex(QStringLiteral("KAYITNO"))).toLongLong() == current) {
                dataset().setCurrentRow(r);
                break;
            }
        m_showing = false;
    });
    showRow();
}

// While locked, m_row is replaced by a new reading of the list's current row, which drops unsaved
// changes. With no current row, or when the reading fails, a fresh sale takes its place, so the
// previous sale's figures do not stay on screen. While open, m_row is shown as it is; call
// readBoxes first if typed text must survive.
void Tfrm_taksitlisatis::showRow()
{
    if (!m_open) {
        std::optional<InstalmentSaleRow> stored;
        if (dataset().isOpen() && dataset().currentRow() >= 0) {
            const qint64 key = dataset().value(QStringLiteral("KAYITNO")).toLongLong();
            guarded([&] { stored = sales().read(key); });
        }
        m_row = stored ? *stored : sales().fresh();
    }
    const InstalmentSaleRow& r = m_row;
    edt_islemtarihi->setText(dateText(r.ISLEMTARIHI));
    edt_carikod->setText(r.CARIKOD);
    edt_cariunvan->setText(r.CARIUNVAN);
    edt_cariadres->setText(r.CARIADRES);
    edt_caritelefon->setText(r.CARITELEFON);
    edt_ozelkod->setText(r.OZELKOD);
    edt_aciklama->setText(r.ACIKLAMA);
    edt_satici->setText(r.SATICI);
    edt_kefiladi->setText(r.KEFILADI);
    edt_kefiltel->setText(r.KEFILTEL);
    edt_faturano->setText(r.FATURANO);
    edt_faturatarihi->setText(dateText(r.FATURATARIHI));
    edt_taksitbaslamatarihi->setText(dateText(r.TAKSITBASLAMATARIHI));
    edt_taksitadeti->setText(displayformat::formatField(QStringLiteral("TAKSITADETI"), r.TAKSITADETI));
    edt_tasittutari->setText(amount(r.TASITTUTARI));
    edt_faturatutari->setText(amount(r.FATURATUTARI));
    edt_borcdekonttutari->setText(amount(r.BORCDEKONTTUTARI));
    edt_nakittutari->setText(amount(r.NAKITTUTARI));
    edt_cektutari->setText(amount(r.CEKTUTARI));
    edt_haveletutari->setText(amount(r.HAVELETUTARI));
    edt_senettutari->setText(amount(r.SENETTUTARI));
    // The remaining debt of the sale shown, stored or being entered.
    lbl_kalanborc->setText(amount(InstalmentSales::remaining(r)));
}

// Moves the boxes into m_row: dates, then numbers, then texts. It stops at the first box without a
// usable value, and the fields before it have already been stored by then. That does no harm,
// since the boxes keep their text for another try and a cancel reads the stored row again. Callers
// check m_open themselves.
bool Tfrm_taksitlisatis::readBoxes()
{
    InstalmentSaleRow& r = m_row;
    const auto date = [this](QLineEdit* e, QDate& into) {
        const std::optional<QDate> d = shell::typedinput::date(e, messages());
        if (!d) return false;
        into = *d;
        return true;
    };
    const auto number = [this](QLineEdit* e, double& into) {
        const std::optional<double> v = shell::typedinput::number(e, messages());
        if (!v) return false;
        into = *v;
        return true;
    };
    if (!date(edt_islemtarihi, r.ISLEMTARIHI) || !date(edt_faturatarihi, r.FATURATARIHI) ||
        !date(edt_taksitbaslamatarihi, r.TAKSITBASLAMATARIHI))
        return false;
    // Each box is paired with the address of its field, so a new number box needs one more pair
    // here, and one in recalculate if it affects the debt or the instalment.
    for (auto [e, v] :
         {std::pair{edt_taksitadeti, &r.TAKSITADETI}, std::pair{edt_tasittutari, &r.TASITTUTARI},
          std::pair{edt_faturatutari, &r.FATURATUTARI}, std::pair{edt_borcdekonttutari, &r.BORCDEKONTTUTARI},
          std::pair{edt_nakittutari, &r.NAKITTUTARI}, std::pair{edt_cektutari, &r.CEKTUTARI},
          std::pair{edt_haveletutari, &r.HAVELETUTARI}})
        if (!number(e, *v)) return false;
    r.CARIUNVAN = edt_cariunvan->text();
    r.CARIADRES = edt_cariadres->text();
    r.CARITELEFON = edt_caritelefon->text();
    r.OZELKOD = edt_ozelkod->text();
    r.ACIKLAMA = edt_aciklama->text();
    r.SATICI = edt_satici->text();
    r.KEFILADI = edt_kefiladi->text();
    r.KEFILTEL = edt_kefiltel->text();
    r.FATURANO = edt_faturano->text();
    return true;
}

void Tfrm_taksitlisatis::invoiceSaved(double total, const QString& number, const QDateTime& date)
{
    if (m_open) {
        // The sale being entered takes them into its boxes, saved with it.
        edt_faturano->setText(number);
        edt_faturatarihi->setText(dateText(date.date()));
        edt_faturatutari->setText(amount(total));
        // setText does not emit textEdited, so the remaining debt and the instalment must be
        // recomputed by hand.
        recalculate();
        return;
    }
    // A stored sale shown takes them at once.
    if (m_row.KAYITNO == 0) return;
    // Works on a copy: if recompute or save fails, m_row and the boxes still show the sale as it
    // was.
    InstalmentSaleRow row = m_row;
    row.FATURATUTARI = total;
    row.FATURANO = number;
    row.FATURATARIHI = date.date();
    if (!guarded([&] {
            InstalmentSales::recompute(row);
            sales().save(row);
        }))
        return;
    m_row = row;
    showRow();
}

// Works on a copy of m_row, so typing changes only what is displayed until readBoxes runs. An
// unreadable number counts as 0 without a message, since it may be half typed. Entering a count of
// 12 runs this twice, first for 1 instalment and then for 12; clearing the box gives 0, which
// leaves the instalment box as it was.
void Tfrm_taksitlisatis::recalculate()
{
    if (!m_open) return;
    InstalmentSaleRow r = m_row;
    for (auto [e, v] :
         {std::pair{edt_taksitadeti, &r.TAKSITADETI}, std::pair{edt_faturatutari, &r.FATURATUTARI},
          std::pair{edt_borcdekonttutari, &r.BORCDEKONTTUTARI}, std::pair{edt_nakittutari, &r.NAKITTUTARI},
          std::pair{edt_cektutari, &r.CEKTUTARI}, std::pair{edt_haveletutari, &r.HAVELETUTARI}}) {
        bool ok = false;
        const double value = displayformat::parseNumber(e->text().trimmed(), &ok);
        *v = ok ? value : 0.0;
    }
    lbl_kalanborc->setText(amount(InstalmentSales::remaining(r)));
    // A count below one leaves the instalment as it is until the count is corrected.
    if (r.TAKSITADETI >= 1.0) edt_tasittutari->setText(amount(InstalmentSales::instalments(r).value(0)));
}

// m_open is set first because recalculate returns at once while it is false. Locking takes the
// remaining debt from m_row again and so drops the preview made from typed figures.
void Tfrm_taksitlisatis::lock(bool locked)
{
    m_open = !locked;
    if (locked) {
        frame().ekranikilitle();
        lbl_kalanborc->setText(amount(InstalmentSales::remaining(m_row)));
    } else {
        frame().ekraniac();
        recalculate();
    }
}

bool Tfrm_taksitlisatis::btn_yeniClick()
{
    if (m_open) return false;
    m_row = sales().fresh();
    // Opening must come before showRow: while locked, showRow would replace the fresh sale with
    // the list's current row. lock still computes from the previous sale's boxes here, and showRow
    // then overwrites those results. Cancelling the picker leaves the new sale open without an
    // account.
    lock(false);
    showRow();
    btn_carikodClick();
    return true;
}

bool Tfrm_taksitlisatis::btn_carikodClick()
{
    if (!m_open || !pickAccount) return false;
    const std::optional<PickedAccount> picked = pickAccount();
    if (!picked) return false;
    // showRow below rewrites the boxes from m_row, so typed values have to be stored there first.
    // If one cannot be read, the picked account is dropped and the boxes stay untouched.
    if (!readBoxes()) return false;
    m_row.CARIKOD = picked->carikod;
    m_row.CARIUNVAN = picked->cariunvan;
    m_row.CARIADRES = picked->cariadres;
    // Name and address are replaced by the card's, but a telephone already typed is kept.
    if (m_row.CARITELEFON.isEmpty()) m_row.CARITELEFON = picked->telefon;
    showRow();
    return true;
}

// On failure the window stays open with the typed text in place. On success it locks before
// reloading, because showRow reads the stored row back only while locked.
bool Tfrm_taksitlisatis::btn_kaydetClick()
{
    if (!m_open || !readBoxes()) return false;
    if (!guarded([&] {
            InstalmentSales::recompute(m_row);
            sales().save(m_row);
        }))
        return false;
    lock(true);
    reloadList(m_row.KAYITNO);
    return true;
}

// Works as a toggle: on a locked, stored sale it opens entry, and on an open one it acts like
// btn_iptalClick. KAYITNO 0 means that nothing is stored yet to be edited.
bool Tfrm_taksitlisatis::btn_degistirClick()
{
    if (m_open) {
        // Back to the stored row, nothing saved.
        lock(true);
        showRow();
        return true;
    }
    if (m_row.KAYITNO == 0) return false;
    lock(false);
    return true;
}

bool Tfrm_taksitlisatis::btn_iptalClick()
{
    if (!m_open) return false;
    // Locking first makes showRow read the list's current row, so a new sale gives way to the row
    // that was selected before it.
    lock(true);
    showRow();
    return true;
}

// Deletes only a stored sale that is not being edited, and only after the user agrees. The list is
// reloaded with 0, as the old key no longer has a row to return to.
bool Tfrm_taksitlisatis::btn_silClick()
{
    if (m_open || m_row.KAYITNO == 0) return false;
    if (!messages().question(QStringLiteral("Bu Kaydı Silmek İstiyor musunuz ?"))) return false;
    if (!guarded([&] { sales().remove(m_row.KAYITNO); })) return false;
    reloadList(0);
    return true;
}

// Usable in both states. An open sale has its boxes read first, so the payment goes by the typed
// figures, and it is locked afterwards so that reloadList shows the stored row. The cash window
// then opens on that row's account.
bool Tfrm_taksitlisatis::NakitOdemeClick()
{
    if (m_open && !readBoxes()) return false;
    const bool wasOpen = m_open;
    if (!guarded([&] { sales().payCash(m_row); })) return false;
    if (wasOpen) lock(true);
    reloadList(m_row.KAYITNO);
    openWindow(cashbank::CashWindowRequest{m_row.CARIKOD, m_row.CARIUNVAN, cashbank::CashEntry::List});
    return true;
}

bool Tfrm_taksitlisatis::SenetOlusturClick()
{
    if (m_open && !readBoxes()) return false;
    const bool wasOpen = m_open;
    QList<qint64> notes;
    if (!guarded([&] { notes = sales().createNotes(m_row, edt_aciklama->text()); })) {
        // guarded has already shown the reason; when the start date is missing, the cursor also
        // goes to the box that needs it.
        if (!m_row.TAKSITBASLAMATARIHI.isValid()) edt_taksitbaslamatarihi->setFocus();
        return false;
    }
    if (wasOpen) lock(true);
    reloadList(m_row.KAYITNO);
    openWindow(portfolio::NoteWindowRequest{m_row.CARIKOD, m_row.CARIUNVAN, false});
    return true;
}

bool Tfrm_taksitlisatis::Raporlama1Click()
{
    return m_outputs->raporlama();
}

// The right is checked before anything is produced. The report runs over the whole list of sales,
// not just the one on screen.
bool Tfrm_taksitlisatis::Rapor1Click()
{
    if (!frame().require(shell::Right::RAPOR)) return false;
    return m_outputs->rapor(sales().list());
}

// Notes are attached by KAYITNO, so a sale that has not been stored has no target. The account
// comes from m_row, not from text still being typed.
std::optional<shell::NotesTarget> Tfrm_taksitlisatis::notesTarget()
{
    if (m_row.KAYITNO == 0) return std::nullopt;
    return shell::NotesTarget{m_row.KAYITNO, QStringLiteral("Taksitlisatis"), m_row.CARIKOD, m_row.CARIUNVAN};
}

}  // namespace nor::invoicing
