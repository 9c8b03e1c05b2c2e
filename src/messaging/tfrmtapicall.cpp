/*
 * Runs the dial window around a Dialer that it owns. The dial and cancel buttons take turns: a
 * successful dial() enables cancel and disables dialling, and the dialer's callEnded signal turns
 * that round. Progress lines arrive through stateText and are added to Memo1, so the window never
 * asks the dialer how far a call has come.
 */
#include "tfrmtapicall.h"

#include "messagingwindowparts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace nor::messaging {

TfrmTAPICall::TfrmTAPICall(std::unique_ptr<Dialer> dialer, QWidget* parent)
    : QDialog(parent), m_dialer(std::move(dialer))
{
    setObjectName(QStringLiteral("TfrmTAPICall"));
    setWindowTitle(QStringLiteral("Numara Çevirici"));
    auto* layout = new QVBoxLayout(this);
    auto* number = new QHBoxLayout;
    number->addWidget(new QLabel(QStringLiteral("Numara"), this));
    Edit1 = lineEdit(this, "Edit1");
    Edit1->setMaxLength(30);
    number->addWidget(Edit1, 1);
    layout->addLayout(number);
    auto* mode = new QGroupBox(QStringLiteral("Spekar - Modem"), this);
    mode->setObjectName(QStringLiteral("grpMode"));
    auto* modeLayout = new QHBoxLayout(mode);
    rb_voice = new QRadioButton(QStringLiteral("Voice"), mode);
    rb_modem = new QRadioButton(QStringLiteral("Modem"), mode);
    rb_modem->setChecked(true);
    modeLayout->addWidget(rb_voice);
    modeLayout->addWidget(rb_modem);
    layout->addWidget(mode);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    layout->addWidget(Memo1, 1);
    auto* buttons = new QHBoxLayout;
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("&Çevir"), QStringLiteral("Numarayı Çevir"));
    // Makes Enter in the number field start the call.
    BitBtn1->setDefault(true);
    BitBtn2 = button(this, "BitBtn2", QStringLiteral("&İptal"), QStringLiteral("İşlemi İptal Et"));
    BitBtn2->setEnabled(false);
    BitBtn3 = button(this, "BitBtn3", QStringLiteral("&Kapat"), QStringLiteral("Çıkış"));
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) buttons->addWidget(b);
    layout->addLayout(buttons);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_dialer.get(), &Dialer::stateText, this, [this](const QString& line) { Memo1->appendPlainText(line); });
    // The only place that enables dialling again after a call has started; a dialer that never
    // sends callEnded would leave the button grey.
    connect(m_dialer.get(), &Dialer::callEnded, this, [this] {
        BitBtn1->setEnabled(true);
        BitBtn2->setEnabled(false);
    });
    // For any other kind of Dialer the cast gives null, and the two mode buttons stay without
    // effect.
    if (auto* modem = qobject_cast<ModemDialer*>(m_dialer.get())) {
        // The modem's data mode answers with a carrier; the voice mode hands the call to the handset.
        modem->setVoice(true);
        connect(rb_voice, &QRadioButton::clicked, this, [modem] { modem->setVoice(true); });
        connect(rb_modem, &QRadioButton::clicked, this, [modem] { modem->setVoice(false); });
    }
    // The window still opens without a usable line, and the dial button stays enabled; the next
    // attempt clears this text.
    if (!m_dialer->isReady()) Memo1->setPlainText(QStringLiteral("Error!!"));
    resize(360, 280);
}

TfrmTAPICall::~TfrmTAPICall() = default;

void TfrmTAPICall::BitBtn1Click()
{
    // Trimming serves only this test: blanks alone do not dial, but otherwise the text goes to the
    // dialer as typed.
    if (Edit1->text().trimmed().isEmpty()) return;
    // Cleared before dial(), so that lines the dialer reports during that call are kept. If dial()
    // returns false the buttons do not change and the user can try again.
    Memo1->clear();
    if (m_dialer->dial(Edit1->text())) {
        BitBtn2->setEnabled(true);
        BitBtn1->setEnabled(false);
    }
}

void TfrmTAPICall::BitBtn2Click()
{
    // Disabled before hanging up, so a second click cannot ask again. The dial button waits for
    // callEnded.
    BitBtn2->setEnabled(false);
    m_dialer->hangUp();
}

}  // namespace nor::messaging
