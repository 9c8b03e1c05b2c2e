/*
 * Collects column numbers and choices from a two-page dialog and runs one of two spreadsheet jobs
 * with them. A start button's handler checks the column boxes, packs the page into an options
 * struct and passes run() a lambda that holds it. run() then asks for the file, reads its first
 * sheet, creates the SpecialOperations object and shows either the summary or the error. The file
 * and bank dialogs sit behind replaceable callbacks, so the handlers never open them directly.
 */
#include "tfrm_ozelislemler.h"

#include "cashbankpickers.h"
#include "columnchoices.h"
#include "database.h"
#include "dberror.h"
#include "logincontext.h"
#include "messages.h"
#include "sheetreader.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QVBoxLayout>

namespace nor::admin {

namespace {

// The text is only a starting value. Nothing here restricts typing, so columnNumber() checks the
// content when a job starts.
QLineEdit* numberBox(QWidget* parent, const QString& name, const QString& text)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setMaximumWidth(60);
    return e;
}

}  // namespace

Tfrm_ozelislemler::Tfrm_ozelislemler(shell::Session& session, Messages& messages, QWidget* parent)
    : QDialog(parent), m_session(session), m_messages(messages)
{
    setObjectName(QStringLiteral("frm_ozelislemler"));
    setWindowTitle(QStringLiteral("Özel İşlemler"));
    resize(640, 420);

    tabs = new QTabWidget(this);
    // The build functions assign the public widget pointers, which have no initialisers, so both
    // must run before anything reads a box.
    tabs->addTab(buildClosingPage(), QStringLiteral("Fatura Hesap Kapama"));
    tabs->addTab(buildPricePage(), QStringLiteral("Stok Fiyat Değiştirme"));
    // Pages count from 0 in the order they were added, so 1 is the price page. Inserting a page
    // before it shifts this number.
    tabs->setCurrentIndex(1);

    btn_kapat = new QPushButton(QStringLiteral("Kapat"), this);
    btn_kapat->setObjectName(QStringLiteral("btn_kapat"));
    connect(btn_kapat, &QPushButton::clicked, this, &QDialog::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_kapat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);

    // Push buttons inside a QDialog are auto-default, so Enter in a line edit could click one and
    // start a job. The loop comes after both pages and the close button because findChildren()
    // sees only widgets that already exist.
    for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);

    // The callbacks get their defaults here and can be replaced after construction.
    // getOpenFileName() returns an empty string on cancel, which run() takes as "no file".
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(),
                                            QStringLiteral("Excel Dosyaları (*.xls *.xlsx)"));
    };
    pickBank = [this]() -> std::optional<ClosingBank> {
        const auto pick = cashbank::pickBankAccount(m_session, m_messages, this);
        if (!pick) return std::nullopt;
        return ClosingBank{pick->code, pick->name, pick->currency};
    };
}

QWidget* Tfrm_ozelislemler::buildClosingPage()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    cmb_alan = new QComboBox(page);
    cmb_alan->setObjectName(QStringLiteral("cmb_alan"));
    // The prompt goes in first because a combo box selects the first item it receives, so it stays
    // current until the user picks a column.
    cmb_alan->addItem(SpecialOperations::kChooseField);
    addColumnChoices(cmb_alan, SpecialOperations::matchColumns());
    form->addRow(QStringLiteral("Eşleşecek Alan"), cmb_alan);

    chk_seciliAlan = new QCheckBox(QStringLiteral("Seçili Alan "), page);
    chk_seciliAlan->setObjectName(QStringLiteral("chk_seciliAlan"));
    chk_seciliAlan->setChecked(true);
    edt_seciliAlanSutun = numberBox(page, QStringLiteral("edt_seciliAlanSutun"), QStringLiteral("1"));
    form->addRow(chk_seciliAlan, edt_seciliAlanSutun);
    chk_firmaAdi = new QCheckBox(QStringLiteral("Firma Adı"), page);
    chk_firmaAdi->setObjectName(QStringLiteral("chk_firmaAdi"));
    edt_firmaAdiSutun = numberBox(page, QStringLiteral("edt_firmaAdiSutun"), QStringLiteral("2"));
    form->addRow(chk_firmaAdi, edt_firmaAdiSutun);

    cmb_kapamaSekli = new QComboBox(page);
    cmb_kapamaSekli->setObjectName(QStringLiteral("cmb_kapamaSekli"));
    // The blank entry keeps any closing kind from being preselected. If it is left, closingKind()
    // receives an empty text.
    cmb_kapamaSekli->addItem(QString());
    cmb_kapamaSekli->addItems(SpecialOperations::closingKinds());
    form->addRow(QStringLiteral("Kapama Şekli"), cmb_kapamaSekli);

    auto* bank = new QHBoxLayout;
    edt_bankakodu = new QLineEdit(page);
    edt_bankakodu->setObjectName(QStringLiteral("edt_bankakodu"));
    edt_bankaadi = new QLineEdit(page);
    edt_bankaadi->setObjectName(QStringLiteral("edt_bankaadi"));
    edt_hesapturu = new QLineEdit(page);
    edt_hesapturu->setObjectName(QStringLiteral("edt_hesapturu"));
    btn_bankaAra = new QPushButton(QStringLiteral("Banka Ara"), page);
    btn_bankaAra->setObjectName(QStringLiteral("btn_bankaAra"));
    // The list type is spelled out because line edits and a button have different pointer types,
    // from which no common element type can be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{edt_bankakodu, edt_bankaadi, edt_hesapturu, btn_bankaAra})
        bank->addWidget(w);
    form->addRow(QStringLiteral("Banka Kodu / Adı / Hesap Türü"), bank);

    btn_hesapKapat = new QPushButton(QStringLiteral("Excel Dosyası Ac ve Hesap Kapat"), page);
    btn_hesapKapat->setObjectName(QStringLiteral("btn_hesapKapat"));
    form->addRow(btn_hesapKapat);

    connect(btn_bankaAra, &QPushButton::clicked, this, [this] { bankaAra(); });
    connect(btn_hesapKapat, &QPushButton::clicked, this, [this] { hesapKapat(); });
    return page;
}

QWidget* Tfrm_ozelislemler::buildPricePage()
{
    auto* page = new QWidget(this);
    auto* outer = new QVBoxLayout(page);
    auto* columns = new QGroupBox(QStringLiteral("Excel Dosyanızdaki Alanların Yerlerini Giriniz"), page);
    auto* form = new QFormLayout(columns);
    // Unlike the boxes of the closing page, these start empty, and columnNumber() turns an empty
    // box into 0.
    edt_stokSutun = numberBox(columns, QStringLiteral("edt_stokSutun"), QString());
    edt_fiyatSutun = numberBox(columns, QStringLiteral("edt_fiyatSutun"), QString());
    edt_iskontoSutun = numberBox(columns, QStringLiteral("edt_iskontoSutun"), QString());
    form->addRow(QStringLiteral("Stok Kodunun Bulunduğu Sutun "), edt_stokSutun);
    form->addRow(QStringLiteral("Fiyatın Bulunduğu Sutun"), edt_fiyatSutun);
    form->addRow(QStringLiteral("İskontonun Bulunduğu Sutun"), edt_iskontoSutun);
    outer->addWidget(columns);

    auto* choices = new QFormLayout;
    cmb_fiyat = new QComboBox(page);
    cmb_fiyat->setObjectName(QStringLiteral("cmb_fiyat"));
    // The captions in both lists double as values: fiyatlariDegistir() passes the current text on
    // as the field name, empty while nothing is picked.
    cmb_fiyat->addItem(QString());
    cmb_fiyat->addItems(SpecialOperations::priceFields());
    cmb_iskonto = new QComboBox(page);
    cmb_iskonto->setObjectName(QStringLiteral("cmb_iskonto"));
    cmb_iskonto->addItem(QString());
    cmb_iskonto->addItems(SpecialOperations::discountFields());
    choices->addRow(QStringLiteral("Programda Hangi Fiyatını Değiştirmek İstiyorsunuz. Seciniz."), cmb_fiyat);
    choices->addRow(QStringLiteral("Programda Hangi İskontoyu Değiştirmek İstiyorsunuz. Seciniz."), cmb_iskonto);
    outer->addLayout(choices);
    chk_fiyatSifir = new QCheckBox(QStringLiteral("Fiyat 0 ise işlem yapma"), page);
    chk_fiyatSifir->setObjectName(QStringLiteral("chk_fiyatSifir"));
    outer->addWidget(chk_fiyatSifir);
    btn_fiyatDegistir = new QPushButton(QStringLiteral("Excel Dosyası Ac ve Fiyatları Değiştir"), page);
    btn_fiyatDegistir->setObjectName(QStringLiteral("btn_fiyatDegistir"));
    outer->addWidget(btn_fiyatDegistir);
    outer->addStretch();
    connect(btn_fiyatDegistir, &QPushButton::clicked, this, [this] { fiyatlariDegistir(); });
    return page;
}

// An unset callback or a cancelled pick leaves the boxes as they were. The pick itself is not
// remembered; hesapKapat() reads the boxes, so text typed by hand counts just as much.
void Tfrm_ozelislemler::bankaAra()
{
    if (!pickBank) return;
    const std::optional<ClosingBank> bank = pickBank();
    if (!bank) return;
    edt_bankakodu->setText(bank->code);
    edt_bankaadi->setText(bank->name);
    edt_hesapturu->setText(bank->currency);
}

// Zero means the box was left blank; nullopt means the input was refused and already reported.
// Callers must therefore test the optional, not the number. " 7 " gives 7 and "" gives 0, while
// "B" and "-2" bring the error message and move the focus back to the box.
std::optional<int> Tfrm_ozelislemler::columnNumber(QLineEdit* box)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return 0;
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok && n >= 0) return n;
    m_messages.error(QStringLiteral("'%1' bir sütun numarası değil").arg(text));
    box->setFocus();
    return std::nullopt;
}

// The job is called before this method returns, which is why callers may capture their local
// options by reference. True comes back only after the summary was shown.
bool Tfrm_ozelislemler::run(const std::function<SheetRunSummary(SpecialOperations&, const QList<QVariantList>&)>& job)
{
    // A cancelled file dialog runs nothing and says nothing.
    const QString path = chooseFile ? chooseFile() : QString();
    if (path.isEmpty()) return false;
    try {
        SheetRunSummary summary;
        {
            // This inner block ends before the summary appears, so the message box opens with the
            // normal cursor. If reading or the job throws, the guard restores the cursor before a
            // catch block shows the error.
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            // The sheet is in memory before the job starts, so a file that cannot be read fails
            // here, ahead of any work on its rows.
            const QList<QVariantList> sheet = SheetReader::readFirstSheet(path, SpecialOperations::kLastRow, 64);
            SpecialOperations operations(m_session.db, m_session.db.defaultTransaction(), m_session.ctx.aktifsirketkodu,
                                         m_session.ctx.kullanici);
            summary = job(operations, sheet);
        }
        m_messages.information(summary.message());
        return true;
    } catch (const SheetReadError& e) {
        m_messages.error(QString::fromStdString(e.what()));
    } catch (const SpecialOperationError& e) {
        // The specific handlers must stay ahead of std::exception, which would otherwise take any
        // error type derived from it and lose the text from message().
        m_messages.error(e.message());
    } catch (const DbError& e) {
        m_messages.error(e.message());
    } catch (const std::exception& e) {
        // A row the money books or the ledger refused: rows before it stay done.
        m_messages.error(QString::fromStdString(e.what()));
    }
    return false;
}

bool Tfrm_ozelislemler::hesapKapat()
{
    // Both column boxes are checked even when their tick box is off, so a bad number in an
    // unticked row still stops the job before the file dialog opens.
    const std::optional<int> match = columnNumber(edt_seciliAlanSutun);
    if (!match) return false;
    const std::optional<int> title = columnNumber(edt_firmaAdiSutun);
    if (!title) return false;
    InvoiceClosingOptions o;
    o.matchColumn = chosenColumn(cmb_alan);
    o.byMatch = chk_seciliAlan->isChecked();
    o.matchSheetColumn = *match;
    o.byTitle = chk_firmaAdi->isChecked();
    o.titleSheetColumn = *title;
    o.kind = SpecialOperations::closingKind(cmb_kapamaSekli->currentText());
    o.bankCode = edt_bankakodu->text().trimmed();
    o.bankName = edt_bankaadi->text().trimmed();
    o.bankCurrency = edt_hesapturu->text().trimmed();
    return run([&o](SpecialOperations& s, const QList<QVariantList>& sheet) { return s.closeInvoices(sheet, o); });
}

bool Tfrm_ozelislemler::fiyatlariDegistir()
{
    PriceChangeOptions o;
    // Each pair ties a box to the option it fills, and the order decides which bad number is
    // reported first: stock code, price, then discount. A refusal ends the method with only the
    // local struct changed.
    for (auto [box, into] : {std::pair{edt_stokSutun, &o.codeColumn}, std::pair{edt_fiyatSutun, &o.priceColumn},
                             std::pair{edt_iskontoSutun, &o.discountColumn}}) {
        const std::optional<int> n = columnNumber(box);
        if (!n) return false;
        *into = *n;
    }
    o.priceField = cmb_fiyat->currentText();
    o.discountField = cmb_iskonto->currentText();
    o.skipZeroPrice = chk_fiyatSifir->isChecked();
    return run([&o](SpecialOperations& s, const QList<QVariantList>& sheet) { return s.changePrices(sheet, o); });
}

}  // namespace nor::admin
