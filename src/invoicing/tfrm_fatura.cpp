#include "tfrm_fatura.h"

#include "dateinput.h"

#include "database.h"
#include "dataset.h"
#include "dberror.h"
#include "displayformat.h"
#include "invoicelineentry.h"
#include "invoicerepository.h"
#include "invoicevocabulary.h"
#include "invoicewindowparameters.h"
#include "menuparameters.h"
#include "messages.h"
#include "recordframe.h"
#include "tfrm_stokadi_arama.h"
#include "tfrm_stokkodu_arama.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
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

QComboBox* textBox(QWidget* parent, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(items);
    box->setCurrentIndex(-1);
    return box;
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
      m_ctl(session.db, messages, session.ctx),
      m_commands(session.db, messages, session.ctx, m_ctl),
      m_lines(session.db, messages, session.ctx, m_ctl),
      m_outputs(session.db, messages, session.ctx, m_ctl)
{
    setObjectName(QStringLiteral("frm_fatura"));
    const QString& folder = session.ctx.programyolu;
    const auto pick = [&folder](HeaderPickList list, const QStringList& builtIn = {}) {
        return InvoiceHeaderLookups::pickList(folder, list, builtIn);
    };
    auto* header = new QFormLayout;
    edt_faturano = new QLineEdit(panel);
    edt_faturaturu = new QComboBox(panel);
    edt_faturaturu->addItems(invoiceKinds());
    edt_acikkapali = new QComboBox(panel);
    edt_acikkapali->addItems(paymentTypes());
    edt_carikod = new QLineEdit(panel);
    edt_cariunvan = new QLineEdit(panel);
    edt_cariunvan->setReadOnly(true);
    btn_carikod = new QPushButton(QStringLiteral("..."), panel);
    edt_iskonto1 = new QLineEdit(panel);
    lbl_faturadurumu = new QLabel(panel);
    Label94 = new QLabel(panel);
    auto* account = new QHBoxLayout;
    account->addWidget(edt_carikod);
    account->addWidget(btn_carikod);
    account->addWidget(edt_cariunvan, 1);
    edt_faturatarihi = new QLineEdit(panel);
    edt_faturatarihi->setObjectName(QStringLiteral("edt_faturatarihi"));
    edt_faturatarihi->setPlaceholderText(QStringLiteral("  .  .    "));
    header->addRow(QStringLiteral("Fatura No"), edt_faturano);
    header->addRow(QStringLiteral("Fatura Tarihi"), edt_faturatarihi);
    header->addRow(QStringLiteral("Fatura Türü"), edt_faturaturu);
    header->addRow(QStringLiteral("Açık/Kapalı"), edt_acikkapali);
    header->addRow(QStringLiteral("Cari"), account);
    header->addRow(QStringLiteral("İskonto"), edt_iskonto1);
    ComboBox1 = new QComboBox(panel);
    ComboBox1->addItems(InvoiceLineEntry::priceLevels());
    ComboBox1->setCurrentText(QStringLiteral("SATISFIYATI1"));
    header->addRow(QStringLiteral("Fiyat"), ComboBox1);
    header->addRow(lbl_faturadurumu, Label94);

    // The second column of the header: delivery note, representative, codes.
    auto* more = new QFormLayout;
    edt_irsaliyeno = new QLineEdit(panel);
    edt_irsaliyetarihi = new QLineEdit(panel);
    edt_irsaliyetarihi->setPlaceholderText(QStringLiteral("  .  .    "));
    DBComboBox3 = new QComboBox(panel);
    DBComboBox3->addItems({QStringLiteral("E"), QStringLiteral("H")});
    DBComboBox3->setCurrentText(QStringLiteral("H"));
    edt_ilgili = textBox(panel, pick(HeaderPickList::Ilgili));
    DBComboBox5 = textBox(panel, pick(HeaderPickList::GrupKodu));
    edt_ozelkod = textBox(panel, pick(HeaderPickList::OzelKod));
    edt_aciklama = textBox(panel, pick(HeaderPickList::Aciklama));
    edt_odemesekli = textBox(panel, pick(HeaderPickList::OdemeSekli, InvoiceHeaderLookups::paymentForms()));
    edt_depokodu = textBox(panel, pick(HeaderPickList::DepoKodu));
    more->addRow(QStringLiteral("İrsaliye No"), edt_irsaliyeno);
    more->addRow(QStringLiteral("İrsaliye Tarihi"), edt_irsaliyetarihi);
    more->addRow(QStringLiteral("İrsaliye Oluştur"), DBComboBox3);
    more->addRow(QStringLiteral("Satış Temsilcisi"), edt_ilgili);
    more->addRow(QStringLiteral("Grup Kodu"), DBComboBox5);
    more->addRow(QStringLiteral("Özel Kod"), edt_ozelkod);
    more->addRow(QStringLiteral("Açıklama"), edt_aciklama);
    more->addRow(QStringLiteral("Ödeme Şekli"), edt_odemesekli);
    more->addRow(QStringLiteral("Depo Kodu"), edt_depokodu);

    // The account's warnings, hidden until an account has something due.
    GroupBox33 = new QGroupBox(this);
    auto* warnings = new QVBoxLayout(GroupBox33);
    const auto warning = [this, warnings](const QString& caption) {
        auto* l = new QLabel(caption, GroupBox33);
        l->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
        l->hide();
        warnings->addWidget(l);
        return l;
    };
    Label146 = warning(InvoiceHeaderLookups::kSenetWarning);
    Label147 = warning(InvoiceHeaderLookups::kCekWarning);
    Label148 = warning(InvoiceHeaderLookups::kIsProgramiWarning);
    Label149 = warning(InvoiceHeaderLookups::kOdemePlaniWarning);
    Label150 = warning(InvoiceHeaderLookups::kHatirlatmaWarning);
    auto* Label89 = new QLabel(QStringLiteral("Gizle"), GroupBox33);
    Label89->setObjectName(QStringLiteral("Label89"));
    Label89->installEventFilter(this);
    warnings->addWidget(Label89);
    GroupBox33->hide();

    auto* headers = new QHBoxLayout;
    headers->addLayout(header, 1);
    headers->addLayout(more, 1);

    // The line grid stays usable on a locked invoice (its current line
    // serves the line's commands); only its cells lock.
    cxGrid1 = new QTableWidget(0, ColumnCount, this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setHorizontalHeaderLabels({QStringLiteral("STOK KODU"), QStringLiteral("MALZEME ADI"),
                                        QStringLiteral("MIKTAR"), QStringLiteral("TUTAR"), QStringLiteral("KDV%"),
                                        QStringLiteral("TOPLAM TUTAR")});
    cxGrid1->horizontalHeader()->setStretchLastSection(true);

    lbl_malzemetutari = new QLabel(panel);
    lbl_kdvtutari = new QLabel(panel);
    lbl_geneltoplam = new QLabel(panel);
    lbl_geneltoplam->setObjectName(QStringLiteral("DBEdit15"));
    lbl_geneltoplam->installEventFilter(this);
    lbl_tutaryazisi = new QLabel(panel);
    auto* totalsRow = new QHBoxLayout;
    totalsRow->addWidget(lbl_malzemetutari);
    totalsRow->addWidget(lbl_kdvtutari);
    totalsRow->addWidget(lbl_geneltoplam);
    auto* TabSheet2 = new QGroupBox(QStringLiteral("Ek Bilgi"), this);
    auto* extra = new QVBoxLayout(TabSheet2);
    cxGridTtutarlari = new QTableWidget(0, 7, TabSheet2);
    cxGridTtutarlari->setHorizontalHeaderLabels(
        {QStringLiteral("PARABIRIMI"), QStringLiteral("TBURUT"), QStringLiteral("TISKONTO"), QStringLiteral("TNET"),
         QStringLiteral("TKDV"), QStringLiteral("TTUTAR"), QStringLiteral("TDOVIZLITUTAR")});
    cxGridTtutarlari->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridTtutarlari->setMaximumHeight(110);
    extra->addWidget(cxGridTtutarlari);

    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(headers);
    layout->addLayout(totalsRow);
    layout->addWidget(lbl_tutaryazisi);
    // The frame's own grid lists nothing here: the lines take its place.
    auto* windowLayout = static_cast<QVBoxLayout*>(this->layout());
    windowLayout->insertWidget(windowLayout->indexOf(grid), cxGrid1, 1);
    windowLayout->insertWidget(windowLayout->indexOf(grid), TabSheet2);
    grid->hide();

    m_ctl.firmaadi_ara = [this](const QString& code) -> std::optional<AccountChoice> {
        if (!firmaadi_ara) return std::nullopt;
        return firmaadi_ara(code);
    };
    connect(btn_carikod, &QPushButton::clicked, this, [this] { btn_carikodClick(); });
    connect(edt_carikod, &QLineEdit::editingFinished, this, [this] { edt_carikodEditingFinished(); });
    connect(edt_faturaturu, &QComboBox::activated, this, [this] { edt_faturaturuActivated(); });
    connect(edt_acikkapali, &QComboBox::activated, this, [this] { edt_acikkapaliActivated(); });
    connect(edt_iskonto1, &QLineEdit::editingFinished, this, [this] { edt_iskonto1EditingFinished(); });
    connect(edt_faturano, &QLineEdit::editingFinished, this, [this] { edt_faturanoEditingFinished(); });
    connect(edt_faturatarihi, &QLineEdit::editingFinished, this, [this] { edt_faturatarihiEditingFinished(); });
    connect(edt_irsaliyeno, &QLineEdit::editingFinished, this,
            [this] { headerTextEditingFinished(HeaderText::IrsaliyeNo); });
    connect(edt_irsaliyetarihi, &QLineEdit::editingFinished, this, [this] { edt_irsaliyetarihiEditingFinished(); });
    connect(DBComboBox3, &QComboBox::activated, this, [this] { DBComboBox3Exit(); });
    const std::pair<QComboBox*, HeaderText> texts[] = {
        {edt_ilgili, HeaderText::SatisTemsilcisi}, {DBComboBox5, HeaderText::GrupKodu},
        {edt_ozelkod, HeaderText::OzelKod},        {edt_aciklama, HeaderText::Aciklama},
        {edt_odemesekli, HeaderText::OdemeSekli},  {edt_depokodu, HeaderText::DepoKodu}};
    for (const auto& [box, field] : texts)
        connect(box->lineEdit(), &QLineEdit::editingFinished, this,
                [this, field = field] { headerTextEditingFinished(field); });
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this](const QString& level) {
        if (!m_refreshing) m_ctl.setPriceLevel(level);
    });
    connect(cxGrid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { cxGrid1ItemChanged(i); });
    buildCommandControls();
    takeCommands();
    setLinks({});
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

stock::DetailedSearchTarget Tfrm_fatura::detailedSearchTarget() const
{
    return m_lines.detailedSearchTarget(currentLine());
}

void Tfrm_fatura::fillCurrentLine(const stock::DetailedSearchFill& fill)
{
    m_lines.fillFromDetailedSearch(currentLine(), fill);
    refresh();
}

int Tfrm_fatura::currentLine() const
{
    const int row = cxGrid1->currentRow();
    return row < 0 ? static_cast<int>(m_ctl.invoice().lines.size()) : row;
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

bool Tfrm_fatura::MalzemeAdArama1Click()
{
    return pickStock(true);
}

bool Tfrm_fatura::MalzemeKoduArama1Click()
{
    return pickStock(false);
}

void Tfrm_fatura::loadData()
{
    m_ctl.FormShow();
    // The list is the company's invoices, unless a new invoice of the
    // company is still being entered or the menu opens modules closed.
    try {
        Database& db = m_session.db;
        m_menuModulesClosed = shell::MenuParameters::load(db, db.defaultTransaction()).value(31) == QLatin1String("E");
        if (otherNewInvoice || m_menuModulesClosed) {
            m_list.close();
        } else {
            m_list.load(db, db.defaultTransaction(),
                        InvoiceListFilter::of(m_ctl.settings(), m_ctl.rights(), m_session.ctx, m_ctl.today()));
        }
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    if (presetKind.isEmpty() && !startNewDocument) {
        if (const std::optional<qint64> last = m_list.current()) m_ctl.open(*last);
    }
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
    if (m_openDocuments) m_openDocuments->unregisterWindow(this);
    ModuleWindow::done(result);
}

bool Tfrm_fatura::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == lbl_geneltoplam) {
        DBEdit15DblClick();
        return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched->objectName() == QLatin1String("Label89")) {
        GroupBox33->hide();
        return true;
    }
    return ModuleWindow::eventFilter(watched, event);
}

bool Tfrm_fatura::btn_yeniClick()
{
    const bool ok = m_ctl.Yeni1Click(presetKind);
    refreshWarnings();
    refresh();
    return ok;
}

bool Tfrm_fatura::btn_kaydetClick()
{
    const bool ok = m_ctl.Kaydet1Click();
    if (ok) {
        m_list.add(m_ctl.header().KAYITNO);
        refresh();
        // The boxes "Tablodan Direk Yazdır" print the saved invoice at once.
        if (CheckBox4->isChecked()) Raporla1Click();
        if (CheckBox5->isChecked()) N2FaturaDizayn1Click();
    }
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

bool Tfrm_fatura::btn_silClick()
{
    const qint64 key = m_ctl.header().KAYITNO;
    const bool ok = m_ctl.btn_silClick();
    if (ok) {
        m_list.remove(key);
        if (const std::optional<qint64> current = m_list.current()) m_ctl.open(*current);
    }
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
    if (ok) m_list.add(m_ctl.header().KAYITNO);
    refresh();
    return ok;
}

bool Tfrm_fatura::btn_carikodClick()
{
    const bool ok = m_ctl.chooseAccount();
    refreshWarnings();
    refresh();
    return ok;
}

void Tfrm_fatura::edt_carikodEditingFinished()
{
    if (m_refreshing || edt_carikod->text() == m_ctl.header().CARIKOD) return;
    m_ctl.chooseAccount(edt_carikod->text().trimmed());
    refreshWarnings();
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

void Tfrm_fatura::edt_faturatarihiEditingFinished()
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    const shell::DateInput typed = shell::DateInput::parse(edt_faturatarihi->text(), m_ctl.today());
    if (typed.kind == shell::DateInput::Kind::Date) m_ctl.setDate(typed.date);
    // A refused check keeps the focus in the box: the command that left it is abandoned.
    if (!m_ctl.faturatarihiExit()) edt_faturatarihi->setFocus();
    refresh();
}

void Tfrm_fatura::headerTextEditingFinished(HeaderText field)
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    const std::pair<HeaderText, QString> values[] = {
        {HeaderText::SatisTemsilcisi, edt_ilgili->currentText()}, {HeaderText::GrupKodu, DBComboBox5->currentText()},
        {HeaderText::OzelKod, edt_ozelkod->currentText()},        {HeaderText::Aciklama, edt_aciklama->currentText()},
        {HeaderText::OdemeSekli, edt_odemesekli->currentText()},  {HeaderText::DepoKodu, edt_depokodu->currentText()},
        {HeaderText::IrsaliyeNo, edt_irsaliyeno->text()}};
    for (const auto& [f, value] : values)
        if (f == field) m_ctl.setHeaderText(field, value.trimmed());
    refresh();
}

void Tfrm_fatura::edt_irsaliyetarihiEditingFinished()
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    m_ctl.setDeliveryNoteDate(QDate::fromString(edt_irsaliyetarihi->text().trimmed(), QStringLiteral("dd.MM.yyyy")));
    refresh();
}

void Tfrm_fatura::DBComboBox3Exit()
{
    if (m_refreshing || !m_ctl.isOpenForEntry()) return;
    m_ctl.setDeliveryNoteChoice(DBComboBox3->currentText());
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
    if (ok && m_list.isOpen() && !m_list.locate(key)) m_list.openOn(key);
    refreshWarnings();
    refresh();
    return ok;
}

void Tfrm_fatura::refreshWarnings()
{
    AccountWarnings w;
    try {
        Database& db = m_session.db;
        w = InvoiceHeaderLookups(db, db.defaultTransaction())
                .caribazliuyari(m_session.ctx.aktifsirketkodu, m_ctl.header().CARIKOD, m_ctl.today());
    } catch (const DbError& e) {
        messages().error(e.message());
    }
    Label146->setVisible(w.senet);
    Label147->setVisible(w.cek);
    Label148->setVisible(w.isProgrami);
    Label149->setVisible(w.odemePlani);
    Label150->setVisible(w.hatirlatma);
    GroupBox33->setVisible(w.any());
}

void Tfrm_fatura::refreshCurrencyTotals()
{
    QList<CurrencyTotals> totals;
    const qint64 key = m_ctl.header().KAYITNO;
    if (m_ctl.hasInvoice() && key != 0) {
        try {
            Database& db = m_session.db;
            totals = InvoiceRepository(db, db.defaultTransaction()).currencyTotals(m_session.ctx.aktifsirketkodu, key);
        } catch (const DbError& e) {
            messages().error(e.message());
        }
    }
    cxGridTtutarlari->setRowCount(static_cast<int>(totals.size()));
    for (int r = 0; r < totals.size(); ++r) {
        const CurrencyTotals& t = totals[r];
        const QStringList cells{t.PARABIRIMI,  shown(t.TBURUT), shown(t.TISKONTO),     shown(t.TNET),
                                shown(t.TKDV), shown(t.TTUTAR), shown(t.TDOVIZLITUTAR)};
        for (int c = 0; c < cells.size(); ++c) cxGridTtutarlari->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void Tfrm_fatura::refresh()
{
    m_refreshing = true;
    const QSignalBlocker blockGrid(cxGrid1);
    const InvoiceHeader& h = m_ctl.header();
    const bool open = m_ctl.isOpenForEntry();
    if (open)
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
    edt_faturatarihi->setText(h.FATURATARIHI.isValid() ? displayformat::formatDate(h.FATURATARIHI.date()) : QString());
    edt_faturatarihi->setReadOnly(!m_ctl.isOpenForEntry());
    edt_irsaliyeno->setText(h.IRSALIYEO);
    edt_irsaliyetarihi->setText(h.IRSALIYETARIHI.isValid() ? displayformat::formatDate(h.IRSALIYETARIHI.date())
                                                           : QString());
    DBComboBox3->setCurrentText(h.IRSALIYEOLUSTUR == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("H"));
    edt_ilgili->setCurrentText(h.SATISTEMSILCISI);
    DBComboBox5->setCurrentText(h.FOZELGRUBU);
    edt_ozelkod->setCurrentText(h.OZELKOD);
    edt_aciklama->setCurrentText(h.ACIKLAMA);
    edt_odemesekli->setCurrentText(h.ODEMESEKLI);
    edt_depokodu->setCurrentText(h.DEPOKODU);
    ComboBox1->setCurrentText(InvoiceLineEntry::levelColumn(m_ctl.priceLevel()));
    {
        const QSignalBlocker blockBox(CheckBox12);
        CheckBox12->setChecked(m_ctl.newVoucherNumber());
    }
    lbl_faturadurumu->setText(h.FATURADURUMU);
    Label94->setText(m_ctl.lastNumberText());

    const QList<InvoiceLine>& lines = m_ctl.invoice().lines;
    const int rows = static_cast<int>(lines.size()) + (open ? 1 : 0);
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
        put(r, ColStokKodu, l.STOKKODU, open);
        put(r, ColStokAdi, l.STOKADI, false);
        put(r, ColMiktar, stored ? shown(l.MIKTAR) : QString(), open && stored);
        put(r, ColTutar, stored ? shown(l.TUTAR) : QString(), open && stored);
        put(r, ColKdv, stored ? shown(l.KDVORANI) : QString(), open && stored);
        put(r, ColToplam, stored ? shown(l.TOPLAMTUTAR) : QString(), false);
    }
    lbl_malzemetutari->setText(shown(h.MALZEMETUTARI));
    lbl_kdvtutari->setText(shown(h.KDVTUTARI));
    lbl_geneltoplam->setText(shown(h.GENELTOPLAM));
    lbl_tutaryazisi->setText(m_ctl.hasInvoice() ? m_ctl.amountInWords() : QString());
    if (!m_ctl.statusText().isEmpty()) statusBar->showMessage(m_ctl.statusText());
    // A locked invoice shows what is stored: its per-currency totals with it.
    if (!open) refreshCurrencyTotals();
    applyLinks();
    m_refreshing = false;
}

}  // namespace nor::invoicing
