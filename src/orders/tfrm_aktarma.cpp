/*
 * Lists documents or money records by a filter and copies the chosen ones into a window that is
 * already open. Listele1Click builds the list, and for kinds with lines the lower grid follows its
 * current row or shows the notes' lines in groups. Aktar1Click checks the target, asks the user
 * and then takes one of three paths: into an invoice, into a note or order, or into the money
 * window that opened this one. Document values go into the open target's header and lines, while
 * money rows are handed over one at a time. The window remembers the notes given to an invoice and
 * the money rows copied, so that a second press does not repeat them.
 */
#include "tfrm_aktarma.h"

#include "database.h"
#include "datagrid.h"
#include "dataset.h"
#include "exporttable.h"
#include "exportworkbook.h"
#include "invoicednotes.h"
#include "messages.h"
#include "ordersvocabulary.h"
#include "windowrules.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace nor::orders {
namespace {

QLineEdit* dateBox(QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    makeTypedBox(e);
    return e;
}

// Turns the stored target key into a kind of document. The comparison is exact, so preset must
// have brought the key into this form first. None covers the money targets as well as an unknown
// or empty key.
std::optional<stock::DocumentKind> targetKind(const QString& key)
{
    if (key == transfertext::kTargetInvoice) return stock::DocumentKind::Invoice;
    if (key == transfertext::kTargetNote) return stock::DocumentKind::DeliveryNote;
    if (key == transfertext::kTargetOrder) return stock::DocumentKind::Order;
    return std::nullopt;
}

}  // namespace

// The datasets use the session's database and the documents are kept by reference, so both must
// outlive the window. Nothing is listed here: the user or the opener starts that later.
Tfrm_aktarma::Tfrm_aktarma(shell::Session& session, Messages& messages, stock::OpenDocuments& documents,
                           QWidget* parent)
    : QDialog(parent),
      m_session(session),
      m_messages(messages),
      m_documents(documents),
      m_list(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_detail(std::make_unique<Dataset>(session.db, session.db.defaultTransaction()))
{
    setObjectName(QStringLiteral("frm_aktarma"));
    setWindowTitle(transfertext::kCaption);
    workbookOpener = ExportWorkbook::desktopOpener();
    auto* layout = new QVBoxLayout(this);
    auto* menu = new QMenuBar(this);
    layout->setMenuBar(menu);
    // One of menu and bar is given, the other is null. The action is also added to the window
    // itself, so that its shortcut works while the menu is closed.
    const auto command = [this](QMenu* into, QMenuBar* bar, const QString& text, const QKeySequence& key,
                                std::function<void()> slot) {
        QAction* a = into ? into->addAction(text) : bar->addAction(text);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, std::move(slot));
        return a;
    };
    command(nullptr, menu, QStringLiteral("AKTAR [ F5 ]"), QKeySequence(Qt::Key_F5), [this] { Aktar1Click(); });
    command(nullptr, menu, QStringLiteral("Listele [ F7 ]"), QKeySequence(Qt::Key_F7), [this] { Listele1Click(); });
    QMenu* tools = menu->addMenu(QStringLiteral("İşlemler"));
    command(tools, nullptr, QStringLiteral("Kaydı Excele Aktar"), {}, [this] { KaydiExceleAktar1Click(); });
    command(tools, nullptr, QStringLiteral("Detayını Excele Aktar"), {}, [this] { DetayiniExceleAktar1Click(); });
    command(nullptr, menu, QStringLiteral("Kapat"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { close(); });

    auto* top = new QHBoxLayout;
    auto* sourceBox = new QGroupBox(QStringLiteral("Kaynak"), this);
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    rdg_kaynak = new QButtonGroup(this);
    const QStringList sources{QStringLiteral("Fatura"), QStringLiteral("İrsaliye"), QStringLiteral("Sipariş"),
                              QStringLiteral("Kasa"),   QStringLiteral("Çek"),      QStringLiteral("Senet"),
                              QStringLiteral("Banka")};
    // The button's id is its position, and source and setSource cast that id to and from
    // TransferSource. The captions must therefore keep the order of the enum: "Kasa" has id 3 here
    // and must be value 3 there.
    for (int i = 0; i < sources.size(); ++i) {
        auto* b = new QRadioButton(sources[i], sourceBox);
        rdg_kaynak->addButton(b, i);
        sourceLayout->addWidget(b);
    }
    top->addWidget(sourceBox);

    auto* boxes = new QGridLayout;
    int row = 0;
    // Adds one row to the filter grid: caption, one or two boxes, and a search button in the
    // fourth column when given. The captured row counter moves down with each call, so the order
    // of the calls is the order on screen.
    const auto pair = [&](const QString& caption, QWidget* a, QWidget* b, QPushButton* search = nullptr) {
        boxes->addWidget(new QLabel(caption, this), row, 0);
        boxes->addWidget(a, row, 1);
        if (b) boxes->addWidget(b, row, 2);
        if (search) boxes->addWidget(search, row, 3);
        ++row;
    };
    edt_sirketkodu = new QLineEdit(this);
    auto* btn_sirket = new QPushButton(QStringLiteral("..."), this);
    btn_sirket->setToolTip(QStringLiteral("Şirket Kodu Arama"));
    pair(QStringLiteral("Şirket Kodu"), edt_sirketkodu, nullptr, btn_sirket);
    edt_tarih1 = dateBox(this);
    edt_tarih2 = dateBox(this);
    pair(QStringLiteral("EvrakTarihi"), edt_tarih1, edt_tarih2);
    edt_vade1 = dateBox(this);
    edt_vade2 = dateBox(this);
    pair(QStringLiteral("Vade Tarihi"), edt_vade1, edt_vade2);
    edt_evrakno1 = new QLineEdit(this);
    edt_evrakno2 = new QLineEdit(this);
    pair(QStringLiteral("Evrak No"), edt_evrakno1, edt_evrakno2);
    edt_carikod1 = new QLineEdit(this);
    edt_carikod2 = new QLineEdit(this);
    auto* btn_cari = new QPushButton(QStringLiteral("..."), this);
    btn_cari->setToolTip(QStringLiteral("Numune Arama Yap"));
    pair(QStringLiteral("Carı Kod"), edt_carikod1, edt_carikod2, btn_cari);
    edt_cikiscari1 = new QLineEdit(this);
    edt_cikiscari2 = new QLineEdit(this);
    pair(QStringLiteral("Cikis Carı Kodu 1"), edt_cikiscari1, edt_cikiscari2);
    edt_cikiscari2->setToolTip(QStringLiteral("Cikis Carı Kodu 2"));
    cmb_evrakturu = new QComboBox(this);
    cmb_evrakturu->setEditable(true);
    // The empty first entry leaves the filter blank at the start, and the user can return to it.
    // The box is editable, so filter reads its text and not an index.
    cmb_evrakturu->addItem(QString());
    cmb_evrakturu->addItems(DocumentTransfer::typeItems());
    cmb_durum = new QComboBox(this);
    cmb_durum->setEditable(true);
    cmb_durum->addItem(QString());
    cmb_durum->addItems(DocumentTransfer::statusItems());
    pair(QStringLiteral("EvrakTürü"), cmb_evrakturu, nullptr);
    pair(QStringLiteral("Evr.Durumu"), cmb_durum, nullptr);
    edt_aciklama = new QLineEdit(this);
    edt_ozelkod = new QLineEdit(this);
    edt_parabirimi = new QLineEdit(this);
    edt_tutar = new QLineEdit(this);
    edt_kullanici = new QLineEdit(this);
    pair(QStringLiteral("Acıklama"), edt_aciklama, nullptr);
    pair(QStringLiteral("Özel Kod"), edt_ozelkod, nullptr);
    pair(QStringLiteral("Para Birimi"), edt_parabirimi, nullptr);
    pair(QStringLiteral("Tutar"), edt_tutar, nullptr);
    pair(QStringLiteral("Kullanıcı"), edt_kullanici, nullptr);
    cmb_sirala = new QComboBox(this);
    cmb_sirala->setEditable(true);
    cmb_sirala->addItem(QString());
    cmb_sirala->addItems(DocumentTransfer::sortColumns());
    pair(QStringLiteral("Sıralama"), cmb_sirala, nullptr);
    top->addLayout(boxes, 1);

    auto* options = new QVBoxLayout;
    // The two buttons are handed back through references to the member pointers. Each pair has its
    // own group box as parent, which makes it exclusive by itself, so answering one question does
    // not change the other. "Evet" is the starting answer.
    const auto choice = [this, options](const QString& caption, QRadioButton*& yes, QRadioButton*& no) {
        auto* box = new QGroupBox(caption, this);
        auto* l = new QHBoxLayout(box);
        yes = new QRadioButton(QStringLiteral("Evet"), box);
        no = new QRadioButton(QStringLiteral("Hayır"), box);
        yes->setChecked(true);
        l->addWidget(yes);
        l->addWidget(no);
        options->addWidget(box);
    };
    choice(QStringLiteral("Üst Bilgileri Aktarsın mı ?"), rdb_ustevet, rdb_usthayir);
    choice(QStringLiteral("Hareketleri Aktarsın mı ?"), rdb_hareketevet, rdb_hareketHayir);
    chb_faturalastirilmamis = new QCheckBox(QStringLiteral("Faturalaştırılmamış"), this);
    chb_grupla = new QCheckBox(QStringLiteral("Stok Koduna Göre Grupla"), this);
    options->addWidget(chb_faturalastirilmamis);
    options->addWidget(chb_grupla);
    // More than a caption: severalNotes compares this text to decide whether several notes go into
    // one invoice. Changing the text changes how the window lists and transfers.
    lbl_islem = new QLabel(QStringLiteral("."), this);
    lbl_islem->setStyleSheet(QStringLiteral("font-weight: bold; color: navy;"));
    options->addWidget(lbl_islem);
    // Hidden because it holds the target key set by preset, not something the user types. The
    // transfer reads it to find where the rows go.
    edt_kaynak = new QLineEdit(this);
    edt_kaynak->setVisible(false);
    lbl_kayitsayisi = new QLabel(QStringLiteral("0"), this);
    options->addWidget(lbl_kayitsayisi);
    options->addStretch(1);
    top->addLayout(options);
    layout->addLayout(top);

    auto* split = new QSplitter(Qt::Vertical, this);
    grd_liste = new DataGrid(split);
    grd_liste->setObjectName(QStringLiteral("grd_liste"));
    // Several rows can be marked at once, which the transfer of several notes and of money rows
    // depends on.
    grd_liste->setMultiSelect(true);
    grd_liste->setDataset(m_list.get());
    grd_detay = new DataGrid(split);
    grd_detay->setObjectName(QStringLiteral("grd_detay"));
    grd_detay->setDataset(m_detail.get());
    layout->addWidget(split, 1);

    // The chosen account fills both ends of the range, which narrows the list to that one account;
    // the user can then widen either end.
    connect(btn_cari, &QPushButton::clicked, this, [this] {
        if (!pickAccountCode) return;
        if (const std::optional<QString> code = pickAccountCode()) {
            edt_carikod1->setText(*code);
            edt_carikod2->setText(*code);
        }
    });
    connect(btn_sirket, &QPushButton::clicked, this, [this] {
        if (!pickCompanyCode) return;
        if (const std::optional<QString> code = pickCompanyCode()) edt_sirketkodu->setText(*code);
    });
    // A new current row loads its lines. Grouped note lines belong to the whole list rather than
    // to one row, so moving through the list must not replace them.
    connect(m_list.get(), &Dataset::currentRowChanged, this, [this] {
        if (!(m_listed == TransferSource::Irsaliye && chb_grupla->isChecked())) showLines();
    });
    edt_sirketkodu->setText(session.ctx.aktifsirketkodu);
    resize(1100, 720);
}

Tfrm_aktarma::~Tfrm_aktarma()
{
    // Members are destroyed before the child widgets, which QObject deletes later. Without this
    // the grids would still point at datasets that are already gone.
    grd_liste->setDataset(nullptr);
    grd_detay->setDataset(nullptr);
}

void Tfrm_aktarma::preset(const DocumentTransferRequest& r)
{
    // The number is clamped to the seven sources before the cast, since setSource uses the button
    // it finds without a test: 9 selects "Banka", -1 selects "Fatura".
    setSource(static_cast<TransferSource>(std::clamp(r.kaynakSecimi, 0, 6)));
    // The opener names its window: "Fatura" for the invoice window.
    QString target = r.kaynak;
    // Only this name is translated, in any letter case; another key is stored as it was given and
    // must match the known targets as it stands.
    if (target.compare(QStringLiteral("fatura"), Qt::CaseInsensitive) == 0) target = transfertext::kTargetInvoice;
    edt_kaynak->setText(target);
    if (!r.carikod1.isEmpty()) edt_carikod1->setText(r.carikod1);
    if (!r.carikod2.isEmpty()) edt_carikod2->setText(r.carikod2);
    if (!r.islemBasligi.isEmpty()) lbl_islem->setText(r.islemBasligi);
    // The money kinds have no lines: their list is the window's only one.
    grd_detay->setVisible(DocumentTransfer::hasLines(source()));
}

TransferSource Tfrm_aktarma::source() const
{
    // checkedId is -1 when no button is chosen, and max turns that into 0, the first source.
    return static_cast<TransferSource>(std::max(0, rdg_kaynak->checkedId()));
}

void Tfrm_aktarma::setSource(TransferSource source)
{
    rdg_kaynak->button(static_cast<int>(source))->setChecked(true);
}

bool Tfrm_aktarma::severalNotes() const
{
    return lbl_islem->text() == transfertext::kNotesIntoInvoice;
}

TransferFilter Tfrm_aktarma::filter() const
{
    // Reads the boxes anew on each call, so the result reflects what they hold at that moment and
    // not what the last listing used.
    TransferFilter f;
    f.company = edt_sirketkodu->text().trimmed();
    f.dateFrom = edt_tarih1->text();
    f.dateTo = edt_tarih2->text();
    f.dueFrom = edt_vade1->text();
    f.dueTo = edt_vade2->text();
    f.numberFrom = edt_evrakno1->text().trimmed();
    f.numberTo = edt_evrakno2->text().trimmed();
    f.accountFrom = edt_carikod1->text().trimmed();
    f.accountTo = edt_carikod2->text().trimmed();
    f.outAccountFrom = edt_cikiscari1->text().trimmed();
    f.outAccountTo = edt_cikiscari2->text().trimmed();
    f.type = cmb_evrakturu->currentText().trimmed();
    f.status = cmb_durum->currentText().trimmed();
    f.aciklama = edt_aciklama->text().trimmed();
    f.ozelkod = edt_ozelkod->text().trimmed();
    f.currency = edt_parabirimi->text().trimmed();
    f.amount = edt_tutar->text().trimmed();
    f.user = edt_kullanici->text().trimmed();
    f.notInvoiced = chb_faturalastirilmamis->isChecked();
    f.sort = cmb_sirala->currentText().trimmed();
    // Invoicing delivery notes: only the saved notes of the invoice's account
    // that carry no invoice yet, of the current company.
    if (severalNotes() && source() == TransferSource::Irsaliye) {
        // These values replace what the user typed for account, status, company and the
        // not-invoiced box. The account comes from the open invoice, so its header must have one
        // before notes can be found.
        QString account;
        if (stock::DocumentLineTarget* target = m_documents.find(stock::DocumentKind::Invoice))
            account = target->headerValues().text(QStringLiteral("CARIKOD")).trimmed();
        // Without an open invoice or an account on it, both ends get a single control character.
        // Leaving them empty would leave the account range blank instead of tying it to an
        // account.
        f.accountFrom = f.accountTo = account.isEmpty() ? QStringLiteral("\u0001") : account;
        f.notInvoiced = true;
        f.status = notestatus::kEski;
        f.company = m_session.ctx.aktifsirketkodu;
    }
    return f;
}

bool Tfrm_aktarma::Listele1Click()
{
    const TransferSource s = source();
    // A refusal is shown before either dataset is closed, so a filter that is turned down leaves
    // the previous list on screen.
    const TransferListing listing = DocumentTransfer::documents(s, filter(), m_session.ctx.kullanicikodu);
    if (listing.refusal) {
        m_messages.warning(*listing.refusal);
        return false;
    }
    // The lines go first, so that those of an old document do not stay beside a new or failed
    // list.
    m_detail->close();
    const bool read = runReportingErrors(m_messages, [&] {
        m_list->close();
        listing.statement.openIn(*m_list);
        // Kinds with lines are fetched completely, so that the count shown below covers the whole
        // result. The money kinds skip both the fetch and the count.
        if (DocumentTransfer::hasLines(s)) m_list->fetchAll();
    });
    if (!read) return false;
    // Set once the list has been read. The transfer goes by this value and not by the chosen
    // button, so picking another source without listing again does not change what the rows are
    // taken for.
    m_listed = s;
    if (DocumentTransfer::hasLines(s)) lbl_kayitsayisi->setText(QString::number(m_list->rowCount()));
    // The lower grid gets the summed lines of the listed notes here, in place of the current
    // note's own lines. An empty list has nothing to group and still counts as a successful
    // listing.
    if (s == TransferSource::Irsaliye && chb_grupla->isChecked()) {
        if (m_list->isEmpty()) return true;
        const TransferListing grouped = DocumentTransfer::groupedNoteLines(filter(), m_session.ctx.kullanicikodu);
        return runReportingErrors(m_messages, [&] { grouped.statement.openIn(*m_detail); });
    }
    showLines();
    return true;
}

void Tfrm_aktarma::showLines()
{
    // Closes the lines when there is no current document to show, which also covers the money
    // kinds, so the lower grid does not keep the lines of an earlier row.
    if (!DocumentTransfer::hasLines(m_listed) || !m_list->isOpen() || m_list->isEmpty() || m_list->currentRow() < 0) {
        m_detail->close();
        return;
    }
    const qint64 key = m_list->asInteger(QStringLiteral("KAYITNO"));
    // The company is taken from the row and not from the session, because the company box lets the
    // user list another company's documents.
    const QString company = m_list->asString(QStringLiteral("SIRKETKODU"));
    runReportingErrors(m_messages, [&] { DocumentTransfer::lines(m_listed, key, company).openIn(*m_detail); });
}

QList<int> Tfrm_aktarma::markedRows() const
{
    // Sorted by row number, so the notes follow the order of the list and not the order in which
    // they were marked. The topmost marked note is thus the first one, which gives the invoice its
    // header.
    QList<int> rows = grd_liste->selectedDatasetRows();
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool Tfrm_aktarma::alreadyTaken(qint64 note, const QString& number)
{
    // m_taken holds the keys of notes already given to an invoice from this window. The check
    // covers those alone; notes invoiced earlier are kept out by the filter, through notInvoiced.
    if (!m_taken.contains(note)) return false;
    m_messages.warning(InvoicedNotes::kAlreadyInvoiced + number);
    return true;
}

// Returns the reason a transfer must not start, or none when it may. It runs before the question,
// so the user is not asked to confirm something that cannot happen.
std::optional<QString> Tfrm_aktarma::nothingToTransfer()
{
    const std::optional<stock::DocumentKind> kind = targetKind(edt_kaynak->text());
    // A money target is no document kind and passes here; intoMoneyWindow makes its own checks.
    if (!kind) return std::nullopt;
    stock::DocumentLineTarget* target = m_documents.find(*kind);
    // The target window must still be open and willing to take lines. It may have been closed or
    // become unable to since this window was opened.
    if (!target || !target->acceptsLines()) return transfertext::kTargetClosed;
    if (!m_list->isOpen() || m_list->isEmpty() || !DocumentTransfer::hasLines(m_listed))
        return transfertext::kNothingListed;
    const bool groupedNotes = chb_grupla->isChecked() && m_listed == TransferSource::Irsaliye;
    // The checks that follow concern invoices. A note or an order may take grouped lines without
    // the window being in its several-notes mode.
    if (*kind != stock::DocumentKind::Invoice) return std::nullopt;
    if (!severalNotes()) {
        if (groupedNotes) return transfertext::kGroupedOnlyForSeveralNotes;
        return std::nullopt;
    }
    if (m_listed != TransferSource::Irsaliye) return transfertext::kNothingListed;
    // Grouping takes the notes of the whole list, so no row needs to be marked. Without grouping
    // the marks decide, and at least one is required.
    if (groupedNotes) return std::nullopt;
    if (markedRows().isEmpty()) return transfertext::kNoNoteMarked;
    // The notes are marked invoiced by the lines they give the invoice: without lines nothing would happen.
    if (!rdb_hareketevet->isChecked()) return transfertext::kNoLinesChosen;
    return std::nullopt;
}

bool Tfrm_aktarma::Aktar1Click()
{
    if (const std::optional<QString> refusal = nothingToTransfer()) {
        m_messages.warning(*refusal);
        return false;
    }
    if (!m_messages.question(transfertext::kQuestion)) return false;
    // Money targets leave here, before the open documents are searched, since their rows go to the
    // window that opened this one.
    if (const std::optional<TransferSource> money = DocumentTransfer::moneySource(edt_kaynak->text()))
        return intoMoneyWindow(*money);
    const std::optional<stock::DocumentKind> kind = targetKind(edt_kaynak->text());
    if (!kind) return false;
    stock::DocumentLineTarget* target = m_documents.find(*kind);
    if (!target) return false;
    // Stays false when the transfer throws: the error is reported and the caller learns that
    // nothing was completed.
    bool done = false;
    runReportingErrors(m_messages, [&] {
        done = *kind == stock::DocumentKind::Invoice ? intoInvoice(*target) : intoDocument(*target);
    });
    return done;
}

bool Tfrm_aktarma::intoInvoice(stock::DocumentLineTarget& target)
{
    Database& db = m_session.db;
    InvoiceTransfer transfer(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
    const bool copyHeader = rdb_ustevet->isChecked();
    const bool grouped = chb_grupla->isChecked();
    if (!severalNotes()) {
        // One document: its lines, and with "Evet" its header values. Grouped lines only serve notes.
        if (grouped) return false;
        // With a single document the current row counts, not the marked ones.
        const qint64 key = m_list->asInteger(QStringLiteral("KAYITNO"));
        const QString company = m_list->asString(QStringLiteral("SIRKETKODU"));
        if (m_listed == TransferSource::Irsaliye && alreadyTaken(key, m_list->asString(QStringLiteral("IRSALIYEO"))))
            return false;
        // The full header is read even when the user answered "Hayır", because the ACIKLAMA marker
        // has to be taken from it before the other values are dropped. A source other than a note
        // then passes on an empty header.
        stock::RecordValues header = transfer.headerOf(m_listed, key, company);
        if (!copyHeader) {
            // A note's lines still make the invoice one of delivery notes.
            const QVariant marker = header.values.value(QStringLiteral("ACIKLAMA"));
            header = {};
            if (m_listed == TransferSource::Irsaliye) header.set(QStringLiteral("ACIKLAMA"), marker);
        }
        target.takeHeaderValues(header);
        target.addLines(transfer.linesOf(m_listed, key, company));
        // Recorded after the lines have been added, so a failure before this point leaves the note
        // free for another try.
        if (m_listed == TransferSource::Irsaliye) m_taken.insert(key);
        return true;
    }
    if (m_listed != TransferSource::Irsaliye) return false;
    if (grouped) {
        // Every listed note; one line per group of equal stock lines.
        for (int r = 0; r < m_list->rowCount(); ++r)
            if (alreadyTaken(m_list->value(r, m_list->fieldIndex(QStringLiteral("KAYITNO"))).toLongLong(),
                             m_list->value(r, m_list->fieldIndex(QStringLiteral("IRSALIYEO"))).toString().trimmed()))
                return false;
        const TransferListing listing = DocumentTransfer::groupedNoteLines(filter(), m_session.ctx.kullanicikodu);
        const QList<GroupedNoteLine> groups = transfer.readGroups(listing.statement);
        stock::RecordValues header;
        // The note number and date come from the list's current row, although the lines come from
        // many notes.
        InvoiceTransfer::noteHeader(header, m_list->asString(QStringLiteral("IRSALIYEO")).trimmed(),
                                    m_list->asDateTime(QStringLiteral("IRSALIYETARIHI")));
        if (!copyHeader) {
            // With "Hayır" the number and date are taken out again, while whatever else noteHeader
            // put there still reaches the invoice.
            header.values.remove(QStringLiteral("IRSALIYEO"));
            header.values.remove(QStringLiteral("IRSALIYETARIHI"));
        }
        target.takeHeaderValues(header);
        target.addLines(transfer.groupedLines(groups));
        // A group names the notes its sum was made from, and one note can be in several groups.
        // The set keeps each key once: groups of notes 11, 12 and 12, 15 add 11, 12 and 15.
        for (const GroupedNoteLine& g : groups) m_taken.unite(QSet<qint64>(g.notes.cbegin(), g.notes.cend()));
        return true;
    }
    // The marked notes, each once, in key order; the first gives the invoice its note number and date.
    const QList<int> rows = markedRows();
    // nothingToTransfer has already refused this case for the button; the test also protects
    // rows.first below, which needs a non-empty list.
    if (rows.isEmpty()) return false;
    const int keyField = m_list->fieldIndex(QStringLiteral("KAYITNO"));
    const int numberField = m_list->fieldIndex(QStringLiteral("IRSALIYEO"));
    const int dateField = m_list->fieldIndex(QStringLiteral("IRSALIYETARIHI"));
    // The marked notes are checked before the invoice is touched. One note already taken therefore
    // stops the transfer as a whole, with no header or lines handed over.
    for (const int r : rows)
        if (alreadyTaken(m_list->value(r, keyField).toLongLong(), m_list->value(r, numberField).toString().trimmed()))
            return false;
    stock::RecordValues header;
    InvoiceTransfer::noteHeader(header, m_list->value(rows.first(), numberField).toString().trimmed(),
                                m_list->value(rows.first(), dateField).toDateTime());
    if (!copyHeader) {
        header.values.remove(QStringLiteral("IRSALIYEO"));
        header.values.remove(QStringLiteral("IRSALIYETARIHI"));
    }
    target.takeHeaderValues(header);
    std::vector<stock::PickedStock> lines;
    // The lines are gathered from the notes first and given to the invoice in one call, in list
    // order. The current company is used because filter forces it in this mode.
    for (const int r : rows) {
        const qint64 key = m_list->value(r, keyField).toLongLong();
        for (stock::PickedStock& p : transfer.linesOf(TransferSource::Irsaliye, key, m_session.ctx.aktifsirketkodu))
            lines.push_back(std::move(p));
        m_taken.insert(key);
    }
    target.addLines(lines);
    return true;
}

bool Tfrm_aktarma::intoDocument(stock::DocumentLineTarget& target)
{
    // A delivery note or an order takes the current document's lines, or
    // with "Stok Koduna Göre Grupla" the listed notes' lines summed per group.
    Database& db = m_session.db;
    InvoiceTransfer transfer(db, db.defaultTransaction(), m_session.ctx.aktifsirketkodu);
    const qint64 key = m_list->asInteger(QStringLiteral("KAYITNO"));
    std::vector<stock::PickedStock> lines;
    if (chb_grupla->isChecked() && m_listed == TransferSource::Irsaliye) {
        const TransferListing grouped = DocumentTransfer::groupedNoteLines(filter(), m_session.ctx.kullanicikodu);
        // The refusal is tested before the header or lines are touched, so the target stays as it
        // was.
        if (grouped.refusal) {
            m_messages.warning(*grouped.refusal);
            return false;
        }
        lines = transfer.groupedLines(transfer.readGroups(grouped.statement));
    } else {
        // Without grouping the lines come from the current row's document, read under that
        // document's own company.
        lines = transfer.linesOf(m_listed, key, m_list->asString(QStringLiteral("SIRKETKODU")));
    }
    // Only an invoice marks the notes it takes.
    for (stock::PickedStock& p : lines) p.deliveryNoteKeys.clear();
    if (rdb_ustevet->isChecked()) {
        stock::RecordValues header = transfer.headerOf(m_listed, key, m_list->asString(QStringLiteral("SIRKETKODU")));
        // ACIKLAMA is dropped because on a note's header it carries the marker that makes an
        // invoice one of delivery notes, which has no place on a note or an order.
        header.values.remove(QStringLiteral("ACIKLAMA"));
        target.takeHeaderValues(header);
    }
    target.addLines(lines);
    return true;
}

// Hands the marked rows to the opening window and returns true when at least one was taken in this
// press.
bool Tfrm_aktarma::intoMoneyWindow(TransferSource source)
{
    // Only the window that opened this one, and only rows of its own kind.
    if (!m_rowTarget || DocumentTransfer::moneySource(m_rowTarget->transferKey()) != source) return false;
    // The listed source must match the target's kind, so a list of cheques is not copied into a
    // cash window even if the button was changed afterwards.
    if (m_listed != source || !m_list->isOpen() || m_list->isEmpty()) return false;
    // Each marked row once: a further press copies only rows marked since.
    const int keyField = m_list->fieldIndex(QStringLiteral("KAYITNO"));
    int copied = 0;
    for (const int r : markedRows()) {
        // The source is part of the identity because keys of different kinds can be equal: key 12
        // of "Çek" is (4, 12) and key 12 of "Senet" is (5, 12), and copying one must not block the
        // other.
        const std::pair<int, qint64> id{static_cast<int>(source), m_list->value(r, keyField).toLongLong()};
        if (m_copied.contains(id)) continue;
        QVariantMap values;
        // Columns that the list does not have are left out of the map, so the target receives just
        // the values that were read.
        for (const QString& column : DocumentTransfer::transferredColumns(source))
            if (const int f = m_list->fieldIndex(column); f >= 0) values.insert(column, m_list->value(r, f));
        // The target's refusal stops the transfer; rows saved before it stay, each whole.
        if (!m_rowTarget->takeTransferredRow(values)) return copied > 0;
        // Recorded after the target has accepted the row. If the third of five marked rows is
        // refused, the first two are skipped on the next press and the third is offered again.
        m_copied.insert(id);
        ++copied;
    }
    return copied > 0;
}

bool Tfrm_aktarma::KaydiExceleAktar1Click()
{
    // Needs a list that has been opened. The result is true when the workbook call returns
    // something non-empty.
    if (!m_list->isOpen()) return false;
    return !ExportWorkbook(m_messages, workbookOpener).open(ExportTable::fromDataset(*m_list), windowTitle()).isEmpty();
}

bool Tfrm_aktarma::DetayiniExceleAktar1Click()
{
    // Exports what the lower grid holds at the moment, which is either one document's lines or the
    // grouped lines.
    if (!m_detail->isOpen()) return false;
    return !ExportWorkbook(m_messages, workbookOpener)
                .open(ExportTable::fromDataset(*m_detail), windowTitle())
                .isEmpty();
}

void Tfrm_aktarma::closeEvent(QCloseEvent* event)
{
    // Clears the target key, so a window object used again copies nothing until preset names a
    // target. The sets of taken notes and copied rows are kept, so those are still recognised if
    // the same window is shown again.
    edt_kaynak->clear();
    m_list->close();
    m_detail->close();
    QDialog::closeEvent(event);
}

}  // namespace nor::orders
