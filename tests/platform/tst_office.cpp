// Office documents and mail: placeholders of a word-processor template
// filled even where the word processor split them across runs, the package
// written back whole; and mail sent to an SMTP listener on loopback.

#include "docxtemplate.h"
#include "smtplistener.h"
#include "smtpmail.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

#include <zip.h>
#include <pugixml.hpp>

namespace tst_office {

using namespace nor;
using nor::test::SmtpListener;

namespace {

// The Override for /word/document.xml is needed because the Default for the xml extension would
// type that part as plain application/xml. The part names here have to agree with the entry names
// in writeDocx().
const QByteArray kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";
// The Target is relative to the package root, so it has to match the third entry name in
// writeDocx(); a reader finds the document part by following this relationship.
const QByteArray kRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

// A body of paragraphs given as their inner XML.
QByteArray documentXml(const QStringList& paragraphs)
{
    // The paragraphs go in as raw markup and are not escaped, so a caller passes well-formed inner
    // XML, as run() builds it. An empty list gives an empty body, which is still well-formed.
    QByteArray body;
    for (const QString& p : paragraphs) body += "<w:p>" + p.toUtf8() + "</w:p>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
           body + "</w:body></w:document>";
}

// The text is placed unescaped, so it must hold no markup characters. A bold run carries
// properties of its own, which gives neighbouring runs different formatting, as when a word
// processor splits a word. xml:space="preserve" keeps blanks at the ends of a run, without which
// "Sayın " and the next run could join up.
QString run(const QString& text, bool bold = false)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside the text would not be
    // taken for a place marker.
    return QStringLiteral("<w:r>%1<w:t xml:space=\"preserve\">%2</w:t></w:r>")
        .arg(bold ? QStringLiteral("<w:rPr><w:b/></w:rPr>") : QString(), text);
}

// Writes a minimal valid package with libzip: content types, the package
// relationships and the document part.
void writeDocx(const QString& path, const QByteArray& document)
{
    // libzip puts its error code here when zip_open() returns null; the test looks at the pointer
    // alone.
    int code = 0;
    // ZIP_TRUNCATE drops what an existing file held, so the package has exactly the entries added
    // below. encodeName() gives the path in the file system's encoding.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // A failed check returns from this helper, not from the test that called it; the test is still
    // marked as failed.
    QVERIFY(z);
    static QList<QByteArray> keep;  // buffers must live until zip_close
    // Assigning a new list releases the buffers of the previous call, whose archive was closed
    // before that call returned. The order has to match names[] below, since both are read with
    // the same index.
    keep = {kContentTypes, kRels, document};
    const char* names[] = {"[Content_Types].xml", "_rels/.rels", "word/document.xml"};
    for (int i = 0; i < 3; ++i) {
        // The last argument, 0, tells libzip not to free the buffer: the byte array in keep stays
        // its owner.
        zip_source_t* s = zip_source_buffer(z, keep[i].constData(), static_cast<zip_uint64_t>(keep[i].size()), 0);
        // zip_file_add() returns the new entry's index, or -1 on failure. On success the archive
        // owns the source, so it is not freed here.
        QVERIFY(zip_file_add(z, names[i], s, ZIP_FL_ENC_UTF_8) >= 0);
    }
    // libzip writes the file in zip_close(); until then the entries are just registered, so an
    // error in writing shows up here.
    QCOMPARE(zip_close(z), 0);
}

// Every entry of a package, by name.
QHash<QString, QByteArray> readZip(const QString& path)
{
    // A package that cannot be opened gives an empty hash, so a test that compares the number of
    // entries fails instead of passing on nothing.
    QHash<QString, QByteArray> entries;
    int code = 0;
    // ZIP_CHECKCONS makes the opening fail when the local headers and the central directory
    // disagree, which turns a plain read into a check of the package.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) return entries;
    // The count is signed because libzip reports -1 for an archive it cannot count.
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
        zip_stat_t st;
        zip_stat_index(z, static_cast<zip_uint64_t>(i), 0, &st);
        // st.size is the uncompressed size, so one zip_fread() into a buffer of that length takes
        // the whole entry.
        QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
        zip_fread(f, data.data(), st.size);
        zip_fclose(f);
        entries.insert(QString::fromUtf8(st.name), data);
    }
    // zip_discard() closes without writing anything back, which is enough for an archive opened
    // for reading.
    zip_discard(z);
    return entries;
}

// Quoted-printable back to bytes.
QByteArray qpDecode(QByteArray text)
{
    // Soft line breaks go first: left in, their "=" would be read as the start of a hex pair made
    // of CR and LF.
    text.replace("=\r\n", "");
    QByteArray out;
    // For "=C4=B0" the first "=" reads "C4" as byte 0xC4, skips its two digits and lands on the
    // second "=", which gives 0xB0. Together they are the UTF-8 form of İ.
    for (qsizetype i = 0; i < text.size(); ++i) {
        // An "=" with fewer than two characters after it cannot begin a hex pair and is copied as
        // it stands.
        if (text[i] == '=' && i + 2 < text.size()) {
            out += static_cast<char>(text.mid(i + 1, 2).toInt(nullptr, 16));
            // Two steps here and one from the loop pass over the "=" and both of its digits.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// One part of a multipart message, split at its first blank line. The body is still in its
// transfer encoding, so a test decodes it with qpDecode() or from base64.
struct MimePart {
    QByteArray headers;
    QByteArray body;
};

// Cuts a message into its parts by searching for the delimiter lines, reading the boundary from
// the message itself. It handles one level of parts; a multipart nested in another would not be
// opened up.
QList<MimePart> mimeParts(const QByteArray& message)
{
    const QRegularExpression re(QStringLiteral("boundary=\"([^\"]+)\""));
    // Latin-1 maps each byte to one character, so any message bytes pass through the regular
    // expression unharmed. The two dashes are what a delimiter line puts before the boundary.
    const QByteArray boundary = "--" + re.match(QString::fromLatin1(message)).captured(1).toLatin1();
    QList<MimePart> parts;
    // The boundary named in the Content-Type header does not match here, since a closing quote
    // follows it and not a line break.
    qsizetype at = message.indexOf(boundary + "\r\n");
    while (at >= 0) {
        // The 2 skips the CRLF that ends the delimiter line.
        const qsizetype start = at + boundary.size() + 2;
        // The CRLF before a delimiter belongs to the delimiter, so it is searched for along with
        // it and stays out of the part's body.
        const qsizetype next = message.indexOf("\r\n" + boundary, start);
        if (next < 0) break;
        const QByteArray part = message.mid(start, next - start);
        const qsizetype split = part.indexOf("\r\n\r\n");
        // The 4 skips the blank line, CRLF CRLF, that separates the headers from the body.
        parts << MimePart{part.left(split), part.mid(split + 4)};
        // next + 2 is where the following delimiter begins. With the boundary SINIR an inner
        // delimiter reads "--SINIR" and a line break, while the closing one reads "--SINIR--";
        // that one does not match, so the search gives -1 and the loop ends.
        at = message.indexOf(boundary + "\r\n", next + 2);
    }
    return parts;
}

// The subject header's encoded words decoded.
QString decodedSubject(const QByteArray& message)
{
    // The subject is taken as the text between "Subject: " and the Message-ID header, so this
    // helper depends on the two standing next to each other in that order.
    const qsizetype at = message.indexOf("Subject: ");
    QByteArray header = message.mid(at + 9, message.indexOf("\r\nMessage-ID", at) - at - 9);
    // A folded header goes on with a line break and a blank. Removing both brings the encoded
    // words into one line.
    header.replace("\r\n ", "");
    QString out;
    // Matches encoded words of the base64 kind, capturing the character set and the encoded text.
    const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?B\\?([^?]*)\\?="));
    // Each word is decoded by itself, so a letter whose UTF-8 bytes were divided between two words
    // would come out broken and fail the comparison.
    for (auto it = word.globalMatch(QString::fromLatin1(header)); it.hasNext();) {
        const auto m = it.next();
        const QByteArray bytes = QByteArray::fromBase64(m.captured(2).toLatin1());
        if (m.captured(1) == QLatin1String("UTF-8")) {
            out += QString::fromUtf8(bytes);
        } else {
            // ISO-8859-9: Latin-1 with the six Turkish letters in place of Icelandic ones.
            for (char c : bytes) {
                // char may be signed; without the cast 0xD0 could arrive as a negative number and
                // miss its key in the table.
                const auto b = static_cast<unsigned char>(c);
                static const QHash<int, QChar> turkish = {{0xD0, QChar(0x011E)}, {0xDD, QChar(0x0130)},
                                                          {0xDE, QChar(0x015E)}, {0xF0, QChar(0x011F)},
                                                          {0xFD, QChar(0x0131)}, {0xFE, QChar(0x015F)}};
                // A byte outside the table is its own code point, as in Latin-1: 0xC7 gives Ç,
                // while 0xDD is found in the table and gives İ.
                out += turkish.value(b, QChar(b));
            }
        }
    }
    // A subject without encoded words is returned as it was sent.
    return out.isEmpty() ? QString::fromLatin1(header) : out;
}

// The handler that was in force before captureLog(), kept so that messages still reach it and it
// can be put back.
QtMessageHandler g_previous = nullptr;
// Points at a list owned by the running test, and is null while no test captures. It has to be
// cleared before that list goes out of scope.
QStringList* g_logged = nullptr;
void captureLog(QtMsgType type, const QMessageLogContext& ctx, const QString& text)
{
    if (g_logged) *g_logged << text;
    if (g_previous) g_previous(type, ctx, text);
}

// The subject, the recipient's name and the body hold letters such as İ, Ş and Ğ that Latin-1
// lacks but both tested character sets can write, so one mail serves both.
MailMessage sampleMail(MailMessage::Charset charset)
{
    MailMessage m;
    m.senderName = QStringLiteral("Norelsa Muhasebe");
    m.senderAddress = QStringLiteral("muhasebe@example.com");
    m.recipientName = QStringLiteral("ÇAĞLAR İNŞAAT");
    m.recipientAddress = QStringLiteral("cari@example.com");
    m.subject = QStringLiteral("CARİ EKSTRE BİLGİLERİNİZ");
    m.html = QStringLiteral("<html><body><h5>Şirket: ÖZGÜR & ORTAKLARI</h5>\n<h5>. tek nokta</h5></body></html>");
    m.charset = charset;
    return m;
}

}  // namespace

// Qt Test runs these slots in the order they are declared, with each _data slot supplying the rows
// for the slot it is named after. Tests that write files make their own QTemporaryDir, so no
// document passes from one to the next.
class TestOffice : public QObject {
    Q_OBJECT
private slots:
    void fill_replacesPlaceholderWhereverTheRunsSplitIt_data();
    void fill_replacesPlaceholderWhereverTheRunsSplitIt();
    void fill_savedPackageIsValidZipWithWellFormedXml();
    void fill_firstOnlyAndPlaceholderList();
    void fill_missingTemplateIsRefusedWithItsPath();
    void fill_savingOverTheTemplateItself();

    void quotedPrintable_data();
    void quotedPrintable();
    void send_deliversOneMessageWithHtmlPart_data();
    void send_deliversOneMessageWithHtmlPart();
    void send_usesTlsWhenTheServerOffersIt_data();
    void send_usesTlsWhenTheServerOffersIt();
    void send_passwordNeverLogged();
    void send_failureIsToldInTurkish_data();
    void send_failureIsToldInTurkish();
    void send_emptyAddressIsNamed_data();
    void send_emptyAddressIsNamed();
    void compose_attachmentInBase64();
};

// Each row gives the inner XML of one paragraph, the value for TXT_FIRMA and the plain text
// expected after saving and reading back. The rows differ in where the run borders cut the
// placeholder.
void TestOffice::fill_replacesPlaceholderWhereverTheRunsSplitIt_data()
{
    QTest::addColumn<QStringList>("paragraphs");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one run") << QStringList{run(QStringLiteral("Sayın TXT_FIRMA,"))} << QStringLiteral("ACME A.Ş.")
                             << QStringLiteral("Sayın ACME A.Ş.,");
    QTest::newRow("split across two runs")
        << QStringList{run(QStringLiteral("Sayın TXT_FI")) + run(QStringLiteral("RMA,"), true)}
        << QStringLiteral("ACME") << QStringLiteral("Sayın ACME,");
    // The proofErr elements stand between the runs as siblings, so the search has to pass over
    // elements that are not runs. The " sonu" after the last piece, "MA", must survive.
    QTest::newRow("split across three runs with a proofing mark")
        << QStringList{run(QStringLiteral("TX")) + QStringLiteral("<w:proofErr w:type=\"spellStart\"/>") +
                       run(QStringLiteral("T_FIR"), true) + QStringLiteral("<w:proofErr w:type=\"spellEnd\"/>") +
                       run(QStringLiteral("MA sonu"))}
        << QStringLiteral("ACME") << QStringLiteral("ACME sonu");
    // The first occurrence lies within one run and the second begins in that same run and ends in
    // the next, so the first replacement must not upset the positions used for the second.
    QTest::newRow("twice in one paragraph")
        << QStringList{run(QStringLiteral("TXT_FIRMA ve TXT_")) + run(QStringLiteral("FIRMA"))} << QStringLiteral("X")
        << QStringLiteral("X ve X");
    // The value is text, not markup: it has to be escaped when written, and comes back with its &,
    // < and > when read.
    QTest::newRow("value with markup characters")
        << QStringList{run(QStringLiteral("[TXT_FIRMA]"))} << QStringLiteral("A&B <Ltd> \"Şti\"")
        << QStringLiteral("[A&B <Ltd> \"Şti\"]");
    // An inserted value must not be searched again; otherwise this replacement would keep finding
    // its own output and never end.
    QTest::newRow("value that holds the placeholder")
        << QStringList{run(QStringLiteral("TXT_FIRMA."))} << QStringLiteral("TXT_FIRMA TXT_FIRMA")
        << QStringLiteral("TXT_FIRMA TXT_FIRMA.");
    // The blanks at both ends of the value have to come through the written XML and its reading,
    // two on each side.
    QTest::newRow("blanks kept") << QStringList{run(QStringLiteral("a")) + run(QStringLiteral("TXT_FIRMA"))}
                                 << QStringLiteral("  b  ") << QStringLiteral("a  b  ");
}

void TestOffice::fill_replacesPlaceholderWhereverTheRunsSplitIt()
{
    QFETCH(QStringList, paragraphs);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("mektup.docx"));
    // The target's name has letters outside ASCII, so saveAs() is tried with such a path as well.
    const QString target = dir.filePath(QStringLiteral("çıktı.docx"));
    writeDocx(source, documentXml(paragraphs));

    DocxTemplate doc;
    doc.open(source);
    // The check is "at least one" because the rows hold different numbers of occurrences; the
    // exact result is compared as text below.
    QVERIFY(doc.replace(QStringLiteral("TXT_FIRMA"), value) >= 1);
    doc.saveAs(target);

    // A fresh object reads the saved file, so the comparison covers what reached the disk and not
    // what doc holds in memory.
    DocxTemplate back;
    back.open(target);
    QCOMPARE(back.plainText(), expected);
    // The template itself is left as it was.
    DocxTemplate original;
    original.open(source);
    // Finding "TXT_" in the row where the runs read "TX" and "T_FIR" also shows that plainText()
    // joins the runs of a paragraph.
    QVERIFY(original.plainText().contains(QStringLiteral("TXT_")));
}

void TestOffice::fill_savedPackageIsValidZipWithWellFormedXml()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("t.docx"));
    const QString target = dir.filePath(QStringLiteral("o.docx"));
    // Three runs in two paragraphs: the first placeholder is cut between a plain and a bold run,
    // and the other two share a run.
    writeDocx(source, documentXml({run(QStringLiteral("TXT_")) + run(QStringLiteral("FIRMA"), true),
                                   run(QStringLiteral("Bakiye: TXT_BAKIYE TXT_DURUM"))}));
    DocxTemplate doc;
    doc.open(source);
    // replaceAll() returns the number of replacements over all the pairs, here one for each of
    // three placeholders.
    QCOMPARE(doc.replaceAll({{QStringLiteral("TXT_FIRMA"), QStringLiteral("Ünal & Oğlu")},
                             {QStringLiteral("TXT_BAKIYE"), QStringLiteral("1.234,50")},
                             {QStringLiteral("TXT_DURUM"), QStringLiteral("Borc")}}),
             3);
    doc.saveAs(target);

    const QHash<QString, QByteArray> before = readZip(source);
    const QHash<QString, QByteArray> after = readZip(target);
    QCOMPARE(after.size(), 3);  // the zip opens with its consistency checked, every entry there
    // Parts that hold no placeholder have to come out byte for byte as they went in.
    QCOMPARE(after.value(QStringLiteral("[Content_Types].xml")), before.value(QStringLiteral("[Content_Types].xml")));
    QCOMPARE(after.value(QStringLiteral("_rels/.rels")), before.value(QStringLiteral("_rels/.rels")));
    // Each entry is parsed by pugixml apart from DocxTemplate, so a fault shared by its writing
    // and its reading cannot hide. The entry's name is shown on failure.
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        pugi::xml_document x;
        QVERIFY2(x.load_buffer(it.value().constData(), static_cast<size_t>(it.value().size())), qPrintable(it.key()));
    }
    const QByteArray body = after.value(QStringLiteral("word/document.xml"));
    QVERIFY(body.startsWith("<?xml"));
    // The raw bytes are looked at here, where the ampersand has to stand in its escaped form.
    QVERIFY(body.contains("Ünal &amp; Oğlu"));
    QVERIFY(!body.contains("TXT_"));
    // The bold run that held the tail of the placeholder is still there, now empty.
    pugi::xml_document x;
    x.load_buffer(body.constData(), static_cast<size_t>(body.size()));
    // Two runs from the first paragraph and one from the second. Dropping the emptied bold run
    // would leave 2 and lose its formatting from the document.
    QCOMPARE(x.select_nodes("//w:r").size(), size_t(3));
}

void TestOffice::fill_firstOnlyAndPlaceholderList()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("t.docx"));
    // TXT_BSADET is cut between two runs, and TXT_TARIH stands in both paragraphs.
    writeDocx(source, documentXml({run(QStringLiteral("TXT_TARIH TXT_BS")) + run(QStringLiteral("ADET")),
                                   run(QStringLiteral("TXT_TARIH"))}));
    DocxTemplate doc;
    doc.open(source);
    // Names are listed in the order they first appear, a repeated one once, and a name cut across
    // runs is joined before it is listed.
    QCOMPARE(doc.placeholders(), (QStringList{QStringLiteral("TXT_TARIH"), QStringLiteral("TXT_BSADET")}));
    // The third argument, false, stops after the first occurrence in the document, so the one in
    // the second paragraph stays.
    QCOMPARE(doc.replace(QStringLiteral("TXT_TARIH"), QStringLiteral("01.02.2024"), false), 1);
    // plainText() puts a line break between paragraphs.
    QCOMPARE(doc.plainText(), QStringLiteral("01.02.2024 TXT_BSADET\nTXT_TARIH"));
    // A placeholder the document does not hold is no error: the count is 0.
    QCOMPARE(doc.replace(QStringLiteral("TXT_YOK"), QStringLiteral("x")), 0);
}

void TestOffice::fill_missingTemplateIsRefusedWithItsPath()
{
    QTemporaryDir dir;
    DocxTemplate doc;
    // The folder is missing as well as the file, and the message has to give the whole path, not
    // just the file's name.
    const QString missing = dir.filePath(QStringLiteral("YEDEK/mektup.docx"));
    try {
        doc.open(missing);
        // QFAIL records the failure and leaves the test, so an open() that does not throw cannot
        // pass unnoticed.
        QFAIL("a missing template was opened");
    } catch (const DocxTemplateError& e) {
        QVERIFY(e.message().contains(QDir::toNativeSeparators(missing)));
    }
    // A file that is no package is refused too.
    const QString notZip = dir.filePath(QStringLiteral("bos.docx"));
    QFile f(notZip);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a zip");
    f.close();
    try {
        doc.open(notZip);
        QFAIL("a file that is no package was opened");
    } catch (const DocxTemplateError& e) {
        // In Turkish, not in the package library's English ("Not a zip archive").
        QCOMPARE(e.message(), QStringLiteral("Şablon dosyası okunamadı: %1 (dosya bir Word belgesi değil)")
                                  .arg(QDir::toNativeSeparators(notZip)));
    }
    // After two refused files the same object still counts as closed, so a failed open() leaves no
    // half-read document behind.
    QVERIFY(!doc.isOpen());
}

void TestOffice::fill_savingOverTheTemplateItself()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kopya.docx"));
    writeDocx(path, documentXml({run(QStringLiteral("TXT_FIRMA"))}));
    DocxTemplate doc;
    doc.open(path);
    doc.replace(QStringLiteral("TXT_FIRMA"), QStringLiteral("ACME"));
    // The package being written is the one it was read from, so the old file must not be destroyed
    // before its parts are in hand.
    doc.saveAs(path);
    DocxTemplate again;
    again.open(path);
    QCOMPARE(again.plainText(), QStringLiteral("ACME"));
    // QDir::Hidden counts files whose name begins with a dot too, so a hidden temporary would make
    // this 2.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no temporary left behind
}

void TestOffice::quotedPrintable_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain") << QByteArray("abc") << QByteArray("abc");
    QTest::newRow("equals sign") << QByteArray("a=b") << QByteArray("a=3Db");
    QTest::newRow("eight-bit") << QByteArray("\xc4\xb0") << QByteArray("=C4=B0");
    // A blank at the end of a line may be stripped on the way, so it is written as =20. The bare
    // line feed becomes CRLF, the line end of mail.
    QTest::newRow("blank at line end") << QByteArray("a \nb") << QByteArray("a=20\r\nb");
    // An encoded line may hold 76 characters. The soft break's "=" takes one, which leaves 75 of
    // the 100 letters for the first line and 25 for the second.
    QTest::newRow("long line breaks softly")
        << QByteArray(100, 'x') << QByteArray(75, 'x') + "=\r\n" + QByteArray(25, 'x');
}

void TestOffice::quotedPrintable()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    const QByteArray out = SmtpMail::quotedPrintable(input);
    QCOMPARE(out, expected);
    // Splitting at the line feed leaves the carriage return on the line: 76 characters and the CR
    // make 77.
    for (const QByteArray& line : out.split('\n')) QVERIFY(line.size() <= 77);
    // Decoding has to give the input back once the line ends are turned into line feeds again.
    QCOMPARE(qpDecode(out).replace("\r\n", "\n"), input);
}

void TestOffice::send_deliversOneMessageWithHtmlPart_data()
{
    QTest::addColumn<int>("charset");
    QTest::newRow("UTF-8") << static_cast<int>(MailMessage::Charset::Utf8);
    QTest::newRow("ISO-8859-9") << static_cast<int>(MailMessage::Charset::Iso8859_9);
}

void TestOffice::send_deliversOneMessageWithHtmlPart()
{
    QFETCH(int, charset);
    const auto cs = static_cast<MailMessage::Charset>(charset);
    SmtpListener server;
    SmtpAccount account{server.host(), 25, QStringLiteral("muhasebe@example.com"), QStringLiteral("s3cret!")};
    SmtpMail::send(account, sampleMail(cs));
    // finish() comes before the listener's fields are read, here and in the tests below, so that
    // the session is over and its record complete.
    server.finish();

    QCOMPARE(server.messages.size(), 1);
    QVERIFY(server.commands.contains(QStringLiteral("AUTH LOGIN")));
    QCOMPARE(server.authUser, QStringLiteral("muhasebe@example.com"));
    QCOMPARE(server.authPassword, QStringLiteral("s3cret!"));
    // The envelope carries the bare addresses; the names of sender and recipient do not belong in
    // these commands.
    QVERIFY(server.commands.contains(QStringLiteral("MAIL FROM:<muhasebe@example.com>")));
    QVERIFY(server.commands.contains(QStringLiteral("RCPT TO:<cari@example.com>")));
    QVERIFY(server.quit);

    const QByteArray msg = server.messages.first();
    // The expected text is the same for both rows: whichever character set the subject was encoded
    // in, it decodes to the same letters.
    QCOMPARE(decodedSubject(msg), QStringLiteral("CARİ EKSTRE BİLGİLERİNİZ"));
    QVERIFY(msg.contains("Content-Type: multipart/mixed"));
    const QList<MimePart> parts = mimeParts(msg);
    // The plain text comes first and the HTML second; the checks below index the parts by that
    // order.
    QCOMPARE(parts.size(), 2);
    QVERIFY(parts[0].headers.contains("text/plain"));
    QVERIFY(parts[1].headers.contains("text/html; charset=" + SmtpMail::charsetName(cs)));
    QVERIFY(parts[1].headers.contains("quoted-printable"));
    const QByteArray html = qpDecode(parts[1].body);
    // With ISO-8859-9 the text stays empty and the bytes are compared instead: 0xDE is Ş, 0xD6 is
    // Ö and 0xDC is Ü in that character set.
    const QString text = cs == MailMessage::Charset::Utf8 ? QString::fromUtf8(html) : QString();
    if (cs == MailMessage::Charset::Utf8)
        QVERIFY(text.contains(QStringLiteral("Şirket: ÖZGÜR & ORTAKLARI")));
    else
        QVERIFY(
            html.contains("\xde"
                          "irket: \xd6ZG\xdcR & ORTAKLARI"));
    // A line of the body that begins with a dot arrives whole.
    QVERIFY(html.contains("<h5>. tek nokta</h5>"));
}

void TestOffice::send_usesTlsWhenTheServerOffersIt_data()
{
    QTest::addColumn<bool>("offered");
    QTest::newRow("offered") << true;
    QTest::newRow("not offered") << false;
}

void TestOffice::send_usesTlsWhenTheServerOffersIt()
{
    QFETCH(bool, offered);
    // The first option makes the listener offer STARTTLS; the second, used by the tests below,
    // makes it refuse the login.
    SmtpListener server(SmtpListener::Options{offered, false});
    SmtpMail::send({server.host(), 25, QStringLiteral("u@example.com"), QStringLiteral("p")},
                   sampleMail(MailMessage::Charset::Utf8));
    server.finish();
    QCOMPARE(server.startTlsAsked, offered);
    // This listener cannot speak TLS and says so; the client then goes on.
    QCOMPARE(server.messages.size(), 1);
    // The order matters: STARTTLS has to be asked for before the login begins, or the name and
    // password would go out ahead of any encryption.
    if (offered)
        QVERIFY(server.commands.indexOf(QStringLiteral("STARTTLS")) <
                server.commands.indexOf(QStringLiteral("AUTH LOGIN")));
}

void TestOffice::send_passwordNeverLogged()
{
    const QString password = QStringLiteral("Gizli-Parola-951");
    QStringList logged;
    // The list is set before the handler is installed, so no message arrives while there is
    // nowhere to put it.
    g_logged = &logged;
    g_previous = qInstallMessageHandler(captureLog);
    QString error;
    {
        // The login is refused, which is the path where an error text or a log line is most likely
        // to quote what was sent.
        SmtpListener server(SmtpListener::Options{false, true});
        try {
            SmtpMail::send({server.host(), 25, QStringLiteral("u@example.com"), password},
                           sampleMail(MailMessage::Charset::Utf8));
        } catch (const SmtpError& e) {
            error = e.message();
        }
        server.finish();
        QCOMPARE(server.authPassword, password);  // it did reach the server
        QVERIFY(server.messages.isEmpty());
    }
    // The handler is put back before the checks, so their own output is not captured; g_logged is
    // cleared because the list it points to is local to this test.
    qInstallMessageHandler(g_previous);
    g_logged = nullptr;
    QVERIFY(!error.isEmpty());
    QVERIFY(!error.contains(password));
    // AUTH LOGIN sends the password in base64, and that form gives it away as surely as the plain
    // one, so both are looked for.
    QVERIFY(!error.contains(QString::fromLatin1(password.toUtf8().toBase64())));
    for (const QString& line : logged) {
        QVERIFY(!line.contains(password));
        QVERIFY(!line.contains(QString::fromLatin1(password.toUtf8().toBase64())));
    }
    QVERIFY(!SmtpMail::compose(sampleMail(MailMessage::Charset::Utf8)).contains(password.toUtf8()));
}

void TestOffice::send_failureIsToldInTurkish_data()
{
    QTest::addColumn<bool>("listening");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the password refused") << true << "sunucu kullanıcı adını veya parolayı kabul etmedi: 127.0.0.1";
    QTest::newRow("no server at the port") << false << "sunucuya bağlanılamadı: 127.0.0.1";
}

void TestOffice::send_failureIsToldInTurkish()
{
    // The mail library's own texts are English ("Login denied"): the user
    // reads why the mail did not go in Turkish.
    QFETCH(bool, listening);
    QFETCH(QString, reason);
    QString error;
    {
        // The listener exists in one of the two rows, so it is built in place when needed and left
        // empty otherwise.
        std::optional<SmtpListener> server;
        if (listening) server.emplace(SmtpListener::Options{false, true});
        // A port nobody listens on: the listener's, closed again.
        const QString host = server ? server->host() : [] {
            QTcpServer closed;
            closed.listen(QHostAddress::LocalHost);
            // The port travels inside the host text while the account's port stays 25. The
            // expected message names the address without the port.
            return QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
        }();
        try {
            SmtpMail::send({host, 25, QStringLiteral("u@example.com"), QStringLiteral("p")},
                           sampleMail(MailMessage::Charset::Utf8));
        } catch (const SmtpError& e) {
            error = e.message();
        }
        if (server) server->finish();
    }
    // Had no error been thrown, the text would be empty and this comparison would fail.
    QCOMPARE(error, QStringLiteral("E-Mail gönderilemedi: ") + reason);
}

void TestOffice::compose_attachmentInBase64()
{
    QTemporaryDir dir;
    // The file name holds a letter outside ASCII, which the part's headers have to cope with.
    const QString path = dir.filePath(QStringLiteral("ekstre_ş.pdf"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QByteArray bytes;
    // The bytes run through all 256 values, zero and line ends included, so any treatment of the
    // attachment as text would show.
    for (int i = 0; i < 1000; ++i) bytes += static_cast<char>(i % 256);
    f.write(bytes);
    f.close();
    MailMessage m = sampleMail(MailMessage::Charset::Utf8);
    m.attachmentPath = path;
    // A given date and boundary replace those that change with each mail, so the message is the
    // same on every run.
    const QList<MimePart> parts = mimeParts(SmtpMail::compose(m, QDateTime(QDate(2024, 3, 1), QTime(10, 0)), "SINIR"));
    QCOMPARE(parts.size(), 3);
    QVERIFY(parts[2].headers.contains("Content-Disposition: attachment"));
    QVERIFY(parts[2].headers.contains("Content-Transfer-Encoding: base64"));
    // The 1000 bytes become 1336 base64 characters, spread over lines; the line breaks are taken
    // out before decoding. The copy is needed because replace() changes its object and parts is
    // constant.
    QCOMPARE(QByteArray::fromBase64(QByteArray(parts[2].body).replace("\r\n", "")), bytes);
}

void TestOffice::send_emptyAddressIsNamed_data()
{
    QTest::addColumn<bool>("senderEmpty");
    QTest::addColumn<QString>("error");
    // An empty address read "Geçersiz e-mail adresi:" with nothing after it.
    QTest::newRow("sender") << true << "Gönderen e-mail adresi boş.";
    QTest::newRow("recipient") << false << "Alıcı e-mail adresi boş.";
}

void TestOffice::send_emptyAddressIsNamed()
{
    QFETCH(bool, senderEmpty);
    QFETCH(QString, error);
    // Both addresses begin valid; one of them is then set to two blanks, so an address of blanks
    // has to count as empty.
    MailMessage m = sampleMail(MailMessage::Charset::Utf8);
    (senderEmpty ? m.senderAddress : m.recipientAddress) = QStringLiteral("  ");
    QString told;
    try {
        // No listener is started here. The expected text speaks of the address and not of a failed
        // connection, so the address has to be checked before the server is called.
        SmtpMail::send({QStringLiteral("127.0.0.1"), 25, QStringLiteral("u@example.com"), QStringLiteral("p")}, m);
    } catch (const SmtpError& e) {
        told = e.message();
    }
    QCOMPARE(told, error);
}

}  // namespace tst_office

NORELSA_TEST_GUILESS_MAIN(tst_office, TestOffice)

#include "tst_office.moc"
