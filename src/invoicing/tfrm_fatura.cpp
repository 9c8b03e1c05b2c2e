#include "tfrm_fatura.h"

#include "invoicelineentry.h"
#include "messages.h"
#include "invoicevocabulary.h"
#include "dataset.h"
#include "tfrm_stokadi_arama.h"
#include "tfrm_stokkodu_arama.h"
#include "invoicewindowparameters.h"
#include "recordframe.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace nor::invoicing {

namespace {

QString shown(double v)
{
    return QLocale(QLocale::Turkish).toString(v, 'f', 2);
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_fatura::windowSpec()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("fatura");
    definition.windowKey = InvoiceWindowParameters::kWindowKey;
    definition.caption = QStringLiteral("Fatura");
    definition.parameters = InvoiceWindowParameters::definitions();
    definition.longParameterPositions = InvoiceWindowParameters::longPositions();
    definition.parametersCompanyFirst = true;
    definition.gridLayoutFile = QStringLiteral("FATURATABLOAYAR.ini");
    definition.texts.locked = InvoiceWindowController::kLockedCaption;
    definition.texts.open = InvoiceWindowController::kOpenCaption;
    definition.texts.saveWhileLocked = text::kLocked;
    definition.texts.saved = text::kSaved;
    return definition;
}

Tfrm_fatura::Tfrm_fatura(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, windowSpec(), parent),
      m_session(session),
      m_ctl(session.db, messages, session.ctx)
{
    setObjectName(QStringLiteral("frm_fatura"));
    auto* header = new QFormLayout;
    edt_faturano = new QLineEdit(panel);
    edt_faturaturu = new QComboBox(panel);
    edt_faturaturu->addItems(invoiceKinds());
    edt_acikkapali = new QComboBox(panel);
    edt_acikkapali->addItems(paymentTypes());
    edt_carikod = new QLineEdit(panel);
    edt_cariunvan = new QLineEdit(panel);
    edt_cariunvan->setReadOnly(true);
    btn_cari = new QPushButton(QStringLiteral("..."), panel);
    edt_iskonto1 = new QLineEdit(panel);
    lbl_faturadurumu = new QLabel(panel);
    Label94 = new QLabel(panel);
    auto* account = new QHBoxLayout;
    account->addWidget(edt_carikod);
    account->addWidget(btn_cari);
    account->addWidget(edt_cariunvan, 1);
    header->addRow(QStringLiteral("Fatura No"), edt_faturano);
    header->addRow(QStringLiteral("Fatura Türü"), edt_faturaturu);
    header->addRow(QStringLiteral("Açık/Kapalı"), edt_acikkapali);
    header->addRow(QStringLiteral("Cari"), account);
    header->addRow(QStringLiteral("İskonto"), edt_iskonto1);
    ComboBox1 = new QComboBox(panel);
    ComboBox1->addItems(InvoiceLineEntry::priceLevels());
    ComboBox1->setCurrentText(QStringLiteral("SATISFIYATI1"));
    header->addRow(QStringLiteral("Fiyat"), ComboBox1);
    header->addRow(lbl_faturadurumu, Label94);

    cxGrid1 = new QTableWidget(0, ColumnCount, panel);
    cxGrid1->setHorizontalHeaderLabels({QStringLiteral("STOK KODU"), QStringLiteral("MALZEME ADI"),
                                        QStringLiteral("MIKTAR"), QStringLiteral("TUTAR"), QStringLiteral("KDV%"),
                                        QStringLiteral("TOPLAM TUTAR")});
    cxGrid1->horizontalHeader()->setStretchLastSection(true);

    lbl_malzemetutari = new QLabel(panel);
    lbl_kdvtutari = new QLabel(panel);
    lbl_geneltoplam = new QLabel(panel);
    lbl_tutaryazisi = new QLabel(panel);
    auto* totalsRow = new QHBoxLayout;
    totalsRow->addWidget(lbl_malzemetutari);
    totalsRow->addWidget(lbl_kdvtutari);
    totalsRow->addWidget(lbl_geneltoplam);

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(header);
    layout->addWidget(cxGrid1, 1);
    layout->addLayout(totalsRow);
    layout->addWidget(lbl_tutaryazisi);

    m_ctl.firmaadi_ara = [this](const QString& code) -> std::optional<AccountChoice> {
        if (!firmaadi_ara) return std::nullopt;
        return firmaadi_ara(code);
    };
    connect(btn_cari, &QPushButton::clicked, this, [this] { btn_cariClick(); });
    connect(edt_carikod, &QLineEdit::editingFinished, this, [this] { edt_carikodEditingFinished(); });
    connect(edt_faturaturu, &QComboBox::activated, this, [this] { edt_faturaturuActivated(); });
    connect(edt_acikkapali, &QComboBox::activated, this, [this] { edt_acikkapaliActivated(); });
    connect(edt_iskonto1, &QLineEdit::editingFinished, this, [this] { edt_iskonto1EditingFinished(); });
    connect(edt_faturano, &QLineEdit::editingFinished, this, [this] { edt_faturanoEditingFinished(); });
    connect(ComboBox1, &QComboBox::currentTextChanged, this,
            [this](const QString& level) { m_ctl.setPriceLevel(level); });
    connect(cxGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { cxGrid1ItemChanged(i); });
    takeCommands();
}

Tfrm_fatura::~Tfrm_fatura()
{
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
}

void Tfrm_fatura::setOpenDocuments(stock::OpenDocuments* documents)
{
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
    m_openDocuments = documents;
    if (m_openDocuments && isVisible()) m_openDocuments->registerWindow(this);
}

void Tfrm_fatura::addLines(const std::vector<stock::PickedStock>& lines)
{
    m_ctl.addPickedLines(lines);
    refresh();
}

bool Tfrm_fatura::pickStock(bool byName)
{
    if (!m_ctl.hasInvoice() || !m_ctl.isOpenForEntry()) {
        messages().warning(text::kLocked);
        return false;
    }
    std::unique_ptr<stock::StockPickerWindow> picker;
    if (byName)
        picker = std::make_unique<stock::Tfrm_stokadi_arama>(m_session, messages(), this);
    else
        picker = std::make_unique<stock::Tfrm_stokkodu_arama>(m_session, messages(), this);
    picker->openDocuments = m_openDocuments;
    picker->stokaktarimhedefi = stock::documentKey(stock::DocumentKind::Invoice);
    const QString searchColumn = m_ctl.parameter(43).trimmed();
    if (!searchColumn.isEmpty()) picker->cbx_aranacak->setCurrentText(searchColumn);
    const QString key = picker->kayitsec();
    if (key == QStringLiteral("-1")) return false;
    stock::PickedStock p;
    p.kayitNo = key.toLongLong();
    p.MIKTAR = 1.0;
    const bool ok = m_ctl.addPickedLines({p});
    refresh();
    if (ok) cxGrid1->setFocus();
    return ok;
}

bool Tfrm_fatura::MalzemeAdArama1Click() { return pickStock(true); }

bool Tfrm_fatura::MalzemeKoduArama1Click() { return pickStock(false); }

void Tfrm_fatura::takeCommands()
{
    const auto take = [this](QAction* a, std::function<void()> slot) {
        disconnect(a, &QAction::triggered, nullptr, nullptr);
        connect(a, &QAction::triggered, this, std::move(slot));
    };
    take(Yeni1, [this] { btn_yeniClick(); });
    take(Kaydet1, [this] { btn_kaydetClick(); });
    take(Degistir1, [this] { btn_degistirClick(); });
    take(ptal1, [this] { FaturayiIptalEt1Click(); });
    Sil1->setEnabled(false);
    QMenu* search = menuBar->addMenu(QStringLiteral("Arama"));
    QAction* byName = search->addAction(QStringLiteral("Malzeme Adı Arama"));
    byName->setShortcut(QKeySequence(Qt::Key_F10));
    connect(byName, &QAction::triggered, this, [this] { MalzemeAdArama1Click(); });
    QAction* byCode = search->addAction(QStringLiteral("Malzeme Kodu Arama"));
    byCode->setShortcut(QKeySequence(Qt::Key_F11));
    connect(byCode, &QAction::triggered, this, [this] { MalzemeKoduArama1Click(); });
    QMenu* tools = menuBar->addMenu(QStringLiteral("İşlemler"));
    connect(tools->addAction(QStringLiteral("Faturayı İptal Et")), &QAction::triggered, this,
            [this] { FaturayiIptalEt1Click(); });
    connect(tools->addAction(QStringLiteral("İşlemi İptal")), &QAction::triggered, this,
            [this] { IslemiIptal1Click(); });
    connect(tools->addAction(QStringLiteral("Faturayı Eski Fatura Olarak Kaydet")), &QAction::triggered, this,
            [this] { EskiFaturaOlarakKaydet1Click(); });
}

void Tfrm_fatura::loadData()
{
    m_ctl.FormShow();
}

void Tfrm_fatura::showEvent(QShowEvent* event)
{
    ModuleWindow::showEvent(event);
    if (m_openDocuments) m_openDocuments->registerWindow(this);
    refresh();
    // A preset opener (sales, purchase, expense invoice) starts its invoice once.
    if (!m_started && (!presetKind.isEmpty() || startNewDocument)) {
        m_started = true;
        btn_yeniClick();
        if (!presetKind.isEmpty()) edt_faturaturu->setEnabled(false);
    }
}

void Tfrm_fatura::done(int result)
{
    if (m_ctl.FormClose() == InvoiceWindowController::CloseOutcome::KeptOpen) {
        refresh();
        return;
    }
    m_session.ctx.satisfaturasiac = QStringLiteral("H");
    m_session.ctx.alisfaturasiac = QStringLiteral("H");
    m_session.ctx.giderfaturasiac = QStringLiteral("H");
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
    ModuleWindow::done(result);
}

bool Tfrm_fatura::btn_yeniClick()
{
    const bool ok = m_ctl.Yeni1Click(presetKind);
    refresh();
    return ok;
}

bool Tfrm_fatura::btn_kaydetClick()
{
    const bool ok = m_ctl.Kaydet1Click();
    refresh();
    return ok;
}

bool Tfrm_fatura::btn_degistirClick()
{
    const bool ok = m_ctl.Degistir1Click();
    refresh();
    return ok;
}

bool Tfrm_fatura::FaturayiIptalEt1Click()
{
    const bool ok = m_ctl.FaturayiIptalEt1Click();
    refresh();
    return ok;
}

bool Tfrm_fatura::IslemiIptal1Click()
{
    const bool ok = m_ctl.IslemiIptal1Click();
    refresh();
    return ok;
}

bool Tfrm_fatura::EskiFaturaOlarakKaydet1Click()
{
    const bool ok = m_ctl.EskiFaturaOlarakKaydet1Click();
    refresh();
    return ok;
}

bool Tfrm_fatura::btn_cariClick()
{
    const bool ok = m_ctl.chooseAccount();
    refresh();
    return ok;
}

void Tfrm_fatura::edt_carikodEditingFinished()
{
    if (m_refreshing || edt_carikod->text() == m_ctl.header().CARIKOD) return;
    m_ctl.chooseAccount(edt_carikod->text().trimmed());
    refresh();
}

void Tfrm_fatura::edt_faturaturuActivated()
{
    m_ctl.setKind(edt_faturaturu->currentText());
    refresh();
}

void Tfrm_fatura::edt_acikkapaliActivated()
{
    m_ctl.setPaymentType(edt_acikkapali->currentText());
    refresh();
}

void Tfrm_fatura::edt_iskonto1EditingFinished()
{
    if (m_refreshing) return;
    m_ctl.setHeaderDiscount(QLocale(QLocale::Turkish).toDouble(edt_iskonto1->text()));
    refresh();
}

void Tfrm_fatura::edt_faturanoEditingFinished()
{
    if (m_refreshing || edt_faturano->text() == m_ctl.header().FATURANO) return;
    m_ctl.setNumber(edt_faturano->text().trimmed());
    refresh();
}

double Tfrm_fatura::cellNumber(QTableWidgetItem* item)
{
    const QString t = item ? item->text().trimmed() : QString();
    bool ok = false;
    const double v = QLocale(QLocale::Turkish).toDouble(t, &ok);
    return ok ? v : t.toDouble();
}

void Tfrm_fatura::cxGrid1ItemChanged(QTableWidgetItem* item)
{
    if (m_refreshing || !item) return;
    const int row = item->row();
    const bool newRow = row >= m_ctl.invoice().lines.size();
    switch (item->column()) {
        case ColStokKodu:
            if (item->text().trimmed().isEmpty()) break;
            if (newRow)
                m_ctl.addLine(item->text());
            else
                m_ctl.setStockCode(row, item->text());
            break;
        case ColMiktar:
            if (!newRow) m_ctl.setQuantity(row, cellNumber(item));
            break;
        case ColTutar:
            if (!newRow) m_ctl.setPrice(row, cellNumber(item));
            break;
        case ColKdv:
            if (!newRow) m_ctl.setVatRate(row, cellNumber(item));
            break;
        default:
            break;
    }
    refresh();
}

bool Tfrm_fatura::openInvoice(qint64 key)
{
    const bool ok = m_ctl.open(key);
    refresh();
    return ok;
}

void Tfrm_fatura::refresh()
{
    m_refreshing = true;
    const QSignalBlocker blockGrid(cxGrid1);
    const InvoiceHeader& h = m_ctl.header();
    if (m_ctl.isOpenForEntry())
        frame().ekraniac();
    else
        frame().ekranikilitle();
    lbl_kilit->setText(m_ctl.lockCaption());
    edt_faturano->setText(h.FATURANO);
    edt_faturaturu->setCurrentText(h.FATURATURU);
    edt_acikkapali->setCurrentText(h.ACIKKAPALI);
    edt_carikod->setText(h.CARIKOD);
    edt_cariunvan->setText(h.CARIUNVAN);
    edt_iskonto1->setText(shown(h.ISKONTO1));
    lbl_faturadurumu->setText(h.FATURADURUMU);
    Label94->setText(m_ctl.lastNumberText());

    const QList<InvoiceLine>& lines = m_ctl.invoice().lines;
    const int rows = static_cast<int>(lines.size()) + (m_ctl.isOpenForEntry() ? 1 : 0);
    cxGrid1->setRowCount(rows);
    const auto put = [this](int r, int c, const QString& text, bool editable) {
        QTableWidgetItem* item = cxGrid1->item(r, c);
        if (!item) {
            item = new QTableWidgetItem;
            cxGrid1->setItem(r, c, item);
        }
        item->setText(text);
        item->setFlags(editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
    };
    for (int r = 0; r < rows; ++r) {
        const bool stored = r < lines.size();
        const InvoiceLine l = stored ? lines[r] : InvoiceLine{};
        put(r, ColStokKodu, l.STOKKODU, true);
        put(r, ColStokAdi, l.STOKADI, false);
        put(r, ColMiktar, stored ? shown(l.MIKTAR) : QString(), stored);
        put(r, ColTutar, stored ? shown(l.TUTAR) : QString(), stored);
        put(r, ColKdv, stored ? shown(l.KDVORANI) : QString(), stored);
        put(r, ColToplam, stored ? shown(l.TOPLAMTUTAR) : QString(), false);
    }
    lbl_malzemetutari->setText(shown(h.MALZEMETUTARI));
    lbl_kdvtutari->setText(shown(h.KDVTUTARI));
    lbl_geneltoplam->setText(shown(h.GENELTOPLAM));
    lbl_tutaryazisi->setText(m_ctl.hasInvoice() ? m_ctl.amountInWords() : QString());
    if (!m_ctl.statusText().isEmpty()) statusBar->showMessage(m_ctl.statusText());
    m_refreshing = false;
}

}  // namespace nor::invoicing
