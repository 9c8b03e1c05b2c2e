#include "tfrm_devir.h"

#include "adminpickers.h"
#include "database.h"
#include "dataset.h"
#include "datasetmodel.h"
#include "dberror.h"
#include "messages.h"
#include "transaction.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace nor::admin {

const QString Tfrm_devir::kBackupNotice =
    QStringLiteral("UYARI  : DEVİR İŞLEMLERİ YAPMADAN ÖNCE HER İHTİMALE KARŞIN DATALARINIZ YEDEKLEMEYI UNUTMAYIN ");

namespace {

QLabel* stepLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
    return l;
}

QComboBox* choice(QWidget* parent, const char* name, const QStringList& items, bool editable = true)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setEditable(editable);
    c->addItems(items);
    return c;
}

QLineEdit* box(QWidget* parent, const char* name, bool readOnly = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

}  // namespace

shell::ModuleWindowDefinition Tfrm_devir::windowDefinition()
{
    shell::ModuleWindowDefinition definition;
    definition.moduleKey = QStringLiteral("devir");
    definition.windowKey = QStringLiteral("devir");
    definition.caption = QStringLiteral("Devir İşlemleri");
    return definition;
}

Tfrm_devir::Tfrm_devir(shell::Session& session, Messages& messages, QWidget* parent)
    : ModuleWindow(session, messages, windowDefinition(), parent),
      m_preview(std::make_unique<Dataset>(session.db, session.db.defaultTransaction())),
      m_previewModel(std::make_unique<DatasetModel>(m_preview.get()))
{
    setObjectName(QStringLiteral("frm_devir"));
    for (QAction* a : {Kaydet1, Yeni1, Sil1, ptal1, Degistir1, Arama1, ExceleAktar1, Notlar1}) a->setVisible(false);
    panel->hide();
    grid->hide();
    lbl_kilit->hide();
    pages = new QTabWidget(this);
    pages->addTab(buildAccountPage(), QStringLiteral("Cari"));
    auto* main = qobject_cast<QBoxLayout*>(layout());
    main->insertWidget(main->indexOf(grid), pages, 1);
    chooseCompany = [this] { return pickCompanyCode(this->session(), this->messages(), this); };
    resize(1100, 700);
}

Tfrm_devir::~Tfrm_devir() = default;

QWidget* Tfrm_devir::buildAccountPage()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* steps = new QGridLayout;
    layout->addLayout(steps);

    auto companyRow = [this, page](QLineEdit* field, const char* buttonName) {
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        auto* b = new QPushButton(QStringLiteral("Şirket Kodu Ara "), page);
        b->setObjectName(QString::fromLatin1(buttonName));
        b->setToolTip(QStringLiteral("İlgili Arama Yap"));
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, field] {
            if (const auto code = chooseCompany ? chooseCompany() : std::nullopt) field->setText(*code);
        });
        return row;
    };

    edt_sirketkodu1 = box(page, "edt_sirketkodu1", true);
    edt_Sirketkodu2 = box(page, "edt_Sirketkodu2", true);
    edt_carikod1 = box(page, "edt_carikod1");
    edt_carikod2 = box(page, "edt_carikod2");
    edt_il = box(page, "edt_il");
    edt_ilgili = box(page, "edt_ilgili");
    edt_cozelkod1 = box(page, "edt_cozelkod1");
    edt_cozelkod2 = box(page, "edt_cozelkod2");
    ComboBox7 = choice(page, "ComboBox7", {QString(), QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("S")});
    cmb_index1 = choice(page, "cmb_index1", QStringList{QString()} + AccountTransfer::kOrderColumns, false);
    edt_Caridurumu = choice(page, "edt_Caridurumu", {QString(), QStringLiteral("AKTİF"), QStringLiteral("PASİF")});
    edt_KAYITTURU = choice(page, "edt_KAYITTURU",
                           {QString(), QStringLiteral("CARI KART"), QStringLiteral("REHBER"),
                            QStringLiteral("PERSONEL"), QStringLiteral("DİĞER")});
    EDT_PARABIRIMI = choice(page, "EDT_PARABIRIMI",
                            {QString(), QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("EURO")});
    EDT_MUSTERITIPI = choice(page, "EDT_MUSTERITIPI",
                             {QString(), QStringLiteral("ALICI"), QStringLiteral("SATICI"), QStringLiteral("GİDER")});

    int r = 0;
    steps->addWidget(stepLabel(page, QStringLiteral("1.Aşama")), r++, 0);
    steps->addWidget(new QLabel(QStringLiteral("Kaynak Şirket"), page), r, 0);
    steps->addLayout(companyRow(edt_sirketkodu1, "BitBtn3"), r++, 1, 1, 3);
    steps->addWidget(new QLabel(QStringLiteral("Carı Kod 1- 2 "), page), r, 0);
    steps->addWidget(edt_carikod1, r, 1);
    steps->addWidget(edt_carikod2, r++, 2);
    const std::pair<const char*, QWidget*> filters[] = {
        {"Bakiye Durumu", ComboBox7},  {"İlgili", edt_ilgili},          {"il", edt_il},
        {"Özel Kod 1", edt_cozelkod1}, {"Özel Kod 2", edt_cozelkod2},   {"Aktif/Pasif", edt_Caridurumu},
        {"C.Türü", edt_KAYITTURU},     {"Para Birimi", EDT_PARABIRIMI}, {"Müş.Tipi", EDT_MUSTERITIPI},
        {"Sıralama", cmb_index1}};
    int column = 0;
    for (const auto& [caption, control] : filters) {
        steps->addWidget(new QLabel(QString::fromUtf8(caption), page), r, column);
        steps->addWidget(control, r, column + 1);
        column = column == 0 ? 2 : 0;
        if (column == 0) ++r;
    }
    ++r;
    steps->addWidget(stepLabel(page, QStringLiteral("2.Aşama")), r++, 0);
    steps->addWidget(new QLabel(QStringLiteral("Hedef Şirket"), page), r, 0);
    steps->addLayout(companyRow(edt_Sirketkodu2, "BitBtn1"), r++, 1, 1, 3);
    steps->addWidget(stepLabel(page, QStringLiteral("3.Aşama")), r, 0);
    CheckBox1 = new QCheckBox(QStringLiteral("Bakiyeleri Aktar"), page);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    steps->addWidget(CheckBox1, r++, 1);

    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(stepLabel(page, QStringLiteral("4.Aşama")));
    auto* preview = new QPushButton(QStringLiteral("Aktarılacakları Görüntüle"), page);
    preview->setObjectName(QStringLiteral("BitBtn2"));
    preview->setAutoDefault(false);
    previewRow->addWidget(preview);
    lbl_kayit_sayisi = new QLabel(QStringLiteral(",,,,,,,,,"), page);
    lbl_kayit_sayisi->setObjectName(QStringLiteral("lbl_kayit_sayisi"));
    previewRow->addWidget(lbl_kayit_sayisi);
    previewRow->addStretch(1);
    layout->addLayout(previewRow);
    DBGrid1 = new QTableView(page);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(m_previewModel.get());
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(DBGrid1, 1);

    auto* copyRow = new QHBoxLayout;
    copyRow->addWidget(stepLabel(page, QStringLiteral("5.Aşama")));
    CheckBox2 = new QCheckBox(QStringLiteral("Hedef Şirketteki Tüm Kayıtları Sil"), page);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox2->setChecked(true);
    copyRow->addWidget(CheckBox2);
    auto* copy = new QPushButton(QStringLiteral("CARI KARTLARI Transfer ET"), page);
    copy->setObjectName(QStringLiteral("BitBtn4"));
    copy->setAutoDefault(false);
    copyRow->addWidget(copy);
    copyRow->addStretch(1);
    layout->addLayout(copyRow);
    connect(preview, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(copy, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    return page;
}

void Tfrm_devir::loadData()
{
    if (m_noticeShown) return;
    m_noticeShown = true;
    messages().information(kBackupNotice);
}

AccountTransferFilter Tfrm_devir::accountFilter() const
{
    AccountTransferFilter f;
    f.source = edt_sirketkodu1->text();
    f.codeFrom = edt_carikod1->text();
    f.codeTo = edt_carikod2->text();
    f.balanceState = ComboBox7->currentText();
    f.city = edt_il->text();
    f.contact = edt_ilgili->text();
    f.special1 = edt_cozelkod1->text();
    f.special2 = edt_cozelkod2->text();
    f.recordKind = edt_KAYITTURU->currentText();
    f.state = edt_Caridurumu->currentText();
    f.currency = EDT_PARABIRIMI->currentText();
    f.customerType = EDT_MUSTERITIPI->currentText();
    f.order = cmb_index1->currentText();
    return f;
}

bool Tfrm_devir::BitBtn2Click()
{
    const AccountTransferFilter f = accountFilter();
    try {
        m_preview->close();
        m_preview->setSql(AccountTransfer::previewSql(f));
        m_preview->setParams(AccountTransfer::previewParams(f));
        m_preview->open();
        m_preview->fetchAll();
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    }
    lbl_kayit_sayisi->setText(QString::number(m_preview->rowCount()));
    return true;
}

bool Tfrm_devir::BitBtn4Click()
{
    const QString target = edt_Sirketkodu2->text();
    AccountTransfer transfer(session().db, session().db.defaultTransaction(), session().ctx.kullanici);
    try {
        if (CheckBox2->isChecked() && !target.trimmed().isEmpty() && transfer.targetAccounts(target) > 0)
            messages().information(target + AccountTransfer::kTargetHasRows);
        if (!messages().question(AccountTransfer::kQuestion)) return false;
        // What is copied is what the preview shows: without a preview, nothing.
        if (!m_preview->isOpen() || m_preview->isEmpty()) {
            messages().warning(AccountTransfer::kNothing);
            return false;
        }
        AccountTransferOptions options;
        options.target = target;
        options.carryBalances = CheckBox1->isChecked();
        options.replaceTarget = CheckBox2->isChecked();
        const TransferOutcome outcome = transfer.run(accountFilter(), options);
        if (!outcome.done()) {
            messages().warning(outcome.refusal);
            return false;
        }
        QString text = AccountTransfer::kDone;
        if (!outcome.skipped.isEmpty())
            text += QStringLiteral("\n\nHedef şirkette zaten olan %1 cari kod aktarılmadı: %2")
                        .arg(outcome.skipped.size())
                        .arg(outcome.skipped.mid(0, 30).join(QStringLiteral(", ")));
        messages().information(text);
    } catch (const DbError& e) {
        messages().error(e.message());
        return false;
    } catch (const std::exception& e) {
        messages().error(QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

}  // namespace nor::admin
