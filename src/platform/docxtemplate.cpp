/*
 * Loads the body, header and footer XML of a Word package into memory, edits the text there and
 * writes a new package with the edited parts put back. open() fills the part list that replace(),
 * placeholders(), plainText() and saveAs() work on; saveAs() reads the opened file again for
 * everything else, so that file must still exist then. Searching goes by paragraph: the texts of
 * its runs are joined, and offsets in the joined text are traced back to single nodes. writeNew()
 * needs no open document and builds a minimal package from plain lines.
 */
#include "docxtemplate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <zip.h>
#include <pugixml.hpp>

#include <cstring>
#include <functional>
#include <sstream>
#include <vector>

namespace nor {

namespace {

// The parts that hold the text a template's author types: the body, and the
// headers and footers of its sections.
bool isTextPart(const QString& name)
{
    // Anchored at both ends: "word/header2.xml" matches, while "word/footnotes.xml" and
    // "word/_rels/document.xml.rels" do not. Being static, the pattern is compiled once.
    static const QRegularExpression re(QStringLiteral("^word/(document|header[0-9]*|footer[0-9]*)\\.xml$"));
    return re.match(name).hasMatch();
}

// The package library's texts are English: the user reads them in Turkish.
QString zipErrorText(int code)
{
    switch (code) {
        case ZIP_ER_NOENT:
            return QStringLiteral("dosya bulunamadı");
        case ZIP_ER_OPEN:
            return QStringLiteral("dosya açılamadı; erişim izni olmayabilir ya da başka bir programda açık olabilir");
        case ZIP_ER_NOZIP:
            return QStringLiteral("dosya bir Word belgesi değil");
        case ZIP_ER_INCONS:
        case ZIP_ER_CRC:
        case ZIP_ER_COMPNOTSUPP:
            return QStringLiteral("belge bozuk");
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
            return QStringLiteral("dosya okunamadı");
        case ZIP_ER_WRITE:
        case ZIP_ER_CLOSE:
        case ZIP_ER_TMPOPEN:
        case ZIP_ER_RENAME:
            return QStringLiteral("dosya yazılamadı; diskte yer ya da klasöre yazma izni olmayabilir");
        case ZIP_ER_MEMORY:
            return QStringLiteral("bellek yetersiz");
        default:
            break;
    }
    // Codes without a text of their own keep their number, the one clue to the cause that the user
    // gets.
    return QStringLiteral("belge işlenemedi (hata %1)").arg(code);
}

// Uses the libzip code alone; a system error number that the error may also carry is dropped.
QString zipErrorText(zip_error_t* error)
{
    return zipErrorText(zip_error_code_zip(error));
}

// Text nodes of a paragraph in reading order, without those of paragraphs
// nested inside it (text boxes), which are paragraphs of their own.
void collectTexts(pugi::xml_node node, std::vector<pugi::xml_node>& out)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const char* name = child.name();
        // collectParagraphs() lists a nested paragraph separately. Descending into it here would
        // give its texts to two paragraphs, and a match could then run across the border between
        // them.
        if (std::strcmp(name, "w:p") == 0) continue;
        if (std::strcmp(name, "w:t") == 0) {
            out.push_back(child);
            continue;
        }
        collectTexts(child, out);
    }
}

// Lists a paragraph before those nested in it, and goes on into paragraphs as well as other
// elements, so text boxes and table cells are reached at any depth.
void collectParagraphs(pugi::xml_node node, std::vector<pugi::xml_node>& out)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (std::strcmp(child.name(), "w:p") == 0) out.push_back(child);
        collectParagraphs(child, out);
    }
}

// Gives an empty string for a node without text, which is what a run emptied by replace() looks
// like.
QString textOf(pugi::xml_node t)
{
    return QString::fromUtf8(t.text().get());
}

void setTextOf(pugi::xml_node t, const QString& text)
{
    // The text is set unescaped; pugixml escapes characters such as & and < when the document is
    // saved.
    t.text().set(text.toUtf8().constData());
    // Leading or trailing blanks of a value must survive the word processor.
    pugi::xml_attribute space = t.attribute("xml:space");
    if (!space) space = t.append_attribute("xml:space");
    space.set_value("preserve");
}

}  // namespace

// One XML part held in memory between open() and saveAs(). An xml_document cannot be copied, hence
// the unique_ptr that holds a Part in the list.
struct DocxTemplate::Part {
    QString name;
    // Position of the entry in the zip package, by which saveAs() puts the part back; -1 until
    // open() sets it.
    zip_int64_t index = -1;
    pugi::xml_document doc;
    // Set by replace() and not reset by a save, so a later saveAs() to another path writes the
    // same edits again.
    bool changed = false;
};

struct DocxTemplate::Impl {
    QString path;
    std::vector<std::unique_ptr<Part>> parts;

    // Runs `visit` over the text nodes of every paragraph of every part.
    void forEachParagraph(const std::function<bool(Part&, std::vector<pugi::xml_node>&)>& visit)
    {
        // Parts come in package order, which need not put the body first. When `visit` returns
        // false the whole walk ends, not just the current part.
        for (auto& part : parts) {
            // The paragraphs are gathered before the first visit, so changes of text made by
            // `visit` do not disturb the traversal.
            std::vector<pugi::xml_node> paragraphs;
            collectParagraphs(part->doc, paragraphs);
            for (pugi::xml_node p : paragraphs) {
                std::vector<pugi::xml_node> texts;
                collectTexts(p, texts);
                // `visit` can rely on at least one text node; replace() starts from the first
                // without a check.
                if (texts.empty()) continue;
                if (!visit(*part, texts)) return;
            }
        }
    }
};

DocxTemplate::DocxTemplate() : d(std::make_unique<Impl>()) {}
// Defined here because the unique_ptr needs the complete Impl to delete it, and the header merely
// declares that type.
DocxTemplate::~DocxTemplate() = default;

bool DocxTemplate::isOpen() const
{
    // open() refuses a package without text parts, so an empty list means that nothing is open.
    return !d->parts.empty();
}
QString DocxTemplate::path() const
{
    return d->path;
}

void DocxTemplate::open(const QString& path)
{
    // The old document is dropped first: after a failed open() the object is closed and does not
    // fall back to the earlier template.
    d->parts.clear();
    d->path.clear();
    if (!QFileInfo::exists(path))
        throw DocxTemplateError(QStringLiteral("Şablon dosyası bulunamadı: %1").arg(QDir::toNativeSeparators(path)));
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!zip) {
        zip_error_t error;
        // zip_open reports a bare code when there is no archive, so an error object is built
        // around it for the text and released again.
        zip_error_init_with_code(&error, code);
        const QString reason = zipErrorText(&error);
        zip_error_fini(&error);
        throw DocxTemplateError(
            QStringLiteral("Şablon dosyası okunamadı: %1 (%2)").arg(QDir::toNativeSeparators(path), reason));
    }
    // Parts are collected locally and moved into the object at the end, so a failure midway leaves
    // no partly loaded document.
    std::vector<std::unique_ptr<Part>> parts;
    // The loop notes a failure here instead of throwing, so that the archive is released in one
    // place below.
    QString failure;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count && failure.isEmpty(); ++i) {
        const QString name = QString::fromUtf8(zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS));
        if (!isTextPart(name)) continue;
        zip_stat_t st;
        zip_stat_init(&st);
        // The unpacked size must be known, since the buffer is allocated in one piece before
        // reading.
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            failure = name;
            break;
        }
        QByteArray data(static_cast<qsizetype>(st.size), Qt::Uninitialized);
        zip_file_t* file = zip_fopen_index(zip, static_cast<zip_uint64_t>(i), 0);
        // A short read counts as a failure; otherwise the uninitialized end of the buffer would
        // reach the parser.
        const bool read = file && zip_fread(file, data.data(), st.size) == static_cast<zip_int64_t>(st.size);
        if (file) zip_fclose(file);
        if (!read) {
            failure = name;
            break;
        }
        auto part = std::make_unique<Part>();
        part->name = name;
        part->index = i;
        // load_buffer makes its own copy, so `data` may go out of scope. parse_declaration keeps
        // the XML declaration for saving. parse_ws_pcdata_single keeps a blank that is the whole
        // text of a node; without it a run holding just the space between two words would come
        // back empty.
        const pugi::xml_parse_result parsed = part->doc.load_buffer(
            data.constData(), static_cast<size_t>(data.size()),
            pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single, pugi::encoding_utf8);
        if (!parsed) {
            failure = QStringLiteral("%1 bölümü okunamadı (%2. karakterde XML hatası)").arg(name).arg(parsed.offset);
            break;
        }
        parts.push_back(std::move(part));
    }
    // Nothing was changed, so the archive is discarded rather than closed, and before either throw
    // below.
    zip_discard(zip);
    if (!failure.isEmpty())
        throw DocxTemplateError(
            QStringLiteral("Şablon dosyası okunamadı: %1 (%2)").arg(QDir::toNativeSeparators(path), failure));
    if (parts.empty())
        throw DocxTemplateError(
            QStringLiteral("Şablon dosyası bir Word belgesi değil: %1").arg(QDir::toNativeSeparators(path)));
    d->parts = std::move(parts);
    d->path = path;
}

int DocxTemplate::replace(const QString& placeholder, const QString& value, bool all)
{
    // An empty placeholder would be found at every position.
    if (placeholder.isEmpty()) return 0;
    int replaced = 0;
    d->forEachParagraph([&](Part& part, std::vector<pugi::xml_node>& texts) {
        qsizetype from = 0;
        for (;;) {
            // The paragraph's text and where each node's text starts in it.
            QString whole;
            // Rebuilt after each replacement, because the node texts and their offsets have
            // changed. Nodes "Dear TX", "T_AD" and "I," give "Dear TXT_ADI," with starts 0, 7 and
            // 11.
            std::vector<qsizetype> starts;
            std::vector<QString> pieces;
            for (pugi::xml_node t : texts) {
                starts.push_back(whole.size());
                pieces.push_back(textOf(t));
                whole += pieces.back();
            }
            const qsizetype at = whole.indexOf(placeholder, from);
            // No further match in this paragraph; true lets the walk go on to the next one.
            if (at < 0) return true;
            const qsizetype end = at + placeholder.size();
            // Finds the last node that starts at or before the match. Of several nodes with the
            // same start all but the last are empty, so this passes over emptied runs to the one
            // that holds the first matched character.
            size_t first = 0;
            while (first + 1 < texts.size() && starts[first + 1] <= at) ++first;
            // For "TXT_ADI" replaced by "Ali" in the example above, the match spans 5 to 12. The
            // first node becomes "Dear Ali", the second is emptied, and the third keeps what lies
            // past the match, ",".
            for (size_t i = first; i < texts.size() && starts[i] < end; ++i) {
                const qsizetype begin = starts[i];
                const QString& piece = pieces[i];
                QString kept;
                if (i == first) kept = piece.left(at - begin) + value;
                // Also applies to the first node when the match ends inside it: the text after the
                // match then follows the value.
                if (begin + piece.size() > end) kept += piece.mid(end - begin);
                setTextOf(texts[i], kept);
            }
            part.changed = true;
            ++replaced;
            // The search resumes behind the inserted value (5 + 3 = 8 in the example), so a value
            // that contains the placeholder is not replaced again without end.
            from = at + value.size();
            // Ends the walk over all parts, so a single occurrence in the whole document is
            // replaced.
            if (!all) return false;
        }
    });
    return replaced;
}

int DocxTemplate::replaceAll(const QHash<QString, QString>& values)
{
    int n = 0;
    // Each key makes its own pass over all parts, in the unspecified order of the hash. An empty
    // key adds 0.
    for (auto it = values.cbegin(); it != values.cend(); ++it) n += replace(it.key(), it.value(), true);
    return n;
}

QStringList DocxTemplate::placeholders(const QString& prefix) const
{
    QStringList found;
    // The prefix is escaped and so taken literally. The star also accepts the bare prefix as a
    // word.
    const QRegularExpression re(QRegularExpression::escape(prefix) + QStringLiteral("[A-Z0-9_]*"));
    d->forEachParagraph([&](Part&, std::vector<pugi::xml_node>& texts) {
        QString whole;
        // Joining the runs finds words that are split between them, just as replace() does.
        for (pugi::xml_node t : texts) whole += textOf(t);
        for (auto it = re.globalMatch(whole); it.hasNext();) {
            const QString word = it.next().captured(0);
            if (!found.contains(word)) found << word;
        }
        return true;
    });
    return found;
}

QString DocxTemplate::plainText() const
{
    QStringList lines;
    for (auto& part : d->parts) {
        if (part->name != QLatin1String("word/document.xml")) continue;
        std::vector<pugi::xml_node> paragraphs;
        collectParagraphs(part->doc, paragraphs);
        // Does not go through forEachParagraph(), which skips paragraphs without text: here they
        // give empty lines. The text of a text box follows on lines after the paragraph that
        // contains it.
        for (pugi::xml_node p : paragraphs) {
            std::vector<pugi::xml_node> texts;
            collectTexts(p, texts);
            QString line;
            for (pugi::xml_node t : texts) line += textOf(t);
            lines << line;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void DocxTemplate::saveAs(const QString& path) const
{
    if (!isOpen()) throw DocxTemplateError(QStringLiteral("Şablon açılmadı."));
    const QString target = QDir::toNativeSeparators(path);
    // A copy of the package beside the target takes the changed parts; it
    // replaces the target only once it is complete.
    QTemporaryFile temp(QFileInfo(path).absolutePath() + QStringLiteral("/.docx-XXXXXX"));
    if (!temp.open()) throw DocxTemplateError(QStringLiteral("Dosya yazılamadı: %1").arg(target));
    {
        QFile source(d->path);
        if (!source.open(QIODevice::ReadOnly))
            throw DocxTemplateError(QStringLiteral("Dosya okunamadı: %1").arg(target));
        temp.write(source.readAll());
        temp.flush();
    }
    const QString tempName = temp.fileName();
    temp.close();

    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(tempName).constData(), 0, &code);
    if (!zip) throw DocxTemplateError(QStringLiteral("Dosya yazılamadı: %1").arg(target));
    std::vector<QByteArray> buffers;  // must outlive zip_close, which reads them
    buffers.reserve(d->parts.size());
    for (const auto& part : d->parts) {
        // Unchanged parts are not written again; their entries stay as they are in the copy.
        if (!part->changed) continue;
        std::ostringstream out;
        // Raw format adds no indentation or line breaks to the document.
        part->doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
        buffers.emplace_back(QByteArray::fromStdString(out.str()));
        const QByteArray& data = buffers.back();
        zip_source_t* src = zip_source_buffer(zip, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        // The index noted by open() fits because the archive is a copy of the opened file. On
        // success libzip owns the source; on failure it is still ours to free.
        if (!src || zip_file_replace(zip, static_cast<zip_uint64_t>(part->index), src, 0) != 0) {
            if (src) zip_source_free(src);
            const QString reason = zipErrorText(zip_get_error(zip));
            zip_discard(zip);
            throw DocxTemplateError(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(target, reason));
        }
    }
    // libzip does the writing here, so a full disk shows up at this point. A failed close leaves
    // the archive open, and it must be discarded.
    if (zip_close(zip) != 0) {
        const QString reason = zipErrorText(zip_get_error(zip));
        zip_discard(zip);
        throw DocxTemplateError(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(target, reason));
    }
    // QFile::rename does not overwrite an existing file, so the target has to go first.
    if (QFileInfo::exists(path) && !QFile::remove(path)) {
        QFile::remove(tempName);
        throw DocxTemplateError(QStringLiteral("Dosya yazılamadı: %1").arg(target));
    }
    if (!QFile::rename(tempName, path)) {
        QFile::remove(tempName);
        throw DocxTemplateError(QStringLiteral("Dosya yazılamadı: %1").arg(target));
    }
    temp.setAutoRemove(false);
    // QTemporaryFile creates its file for the owner alone; without this the saved document would
    // keep those narrow rights.
    QFile::setPermissions(
        path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

}  // namespace nor

namespace nor {

void DocxTemplate::writeNew(const QString& path, const QStringList& lines)
{
    constexpr const char* kMain = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node document = doc.append_child("w:document");
    document.append_attribute("xmlns:w") = kMain;
    pugi::xml_node body = document.append_child("w:body");
    // An empty line still makes a paragraph. With no lines at all, the body holds just the page
    // settings.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        pugi::xml_node run = body.append_child("w:p").append_child("w:r");
        if (i == 0) {
            // The heading: bold and larger.
            pugi::xml_node props = run.append_child("w:rPr");
            props.append_child("w:b");
            // Font size counts in half-points: 32 is 16 pt.
            props.append_child("w:sz").append_attribute("w:val") = "32";
        }
        pugi::xml_node text = run.append_child("w:t");
        text.append_attribute("xml:space") = "preserve";
        text.text().set(lines[i].toUtf8().constData());
    }
    // The section properties must be the last child of the body, so they follow the paragraphs.
    pugi::xml_node section = body.append_child("w:sectPr");
    pugi::xml_node size = section.append_child("w:pgSz");
    // Measures are twentieths of a point: 11906 is 595.3 pt or 210 mm, and the margins of 1134
    // below are 56.7 pt or 20 mm.
    size.append_attribute("w:w") = "11906";  // A4
    size.append_attribute("w:h") = "16838";
    pugi::xml_node margins = section.append_child("w:pgMar");
    for (const char* side : {"w:top", "w:right", "w:bottom", "w:left"}) margins.append_attribute(side) = "1134";
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);

    // The smallest set that makes a Word package: the content types, the relationship that points
    // to the main document, and the document. The order must match `names`, since the two are
    // paired by index.
    const std::vector<QByteArray> parts{
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                          "<Default Extension=\"rels\" "
                          "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                          "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                          "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                          "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"),
        QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                          "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                          "relationships/officeDocument\" Target=\"word/document.xml\"/></Relationships>"),
        QByteArray::fromStdString(out.str())};
    const char* const names[] = {"[Content_Types].xml", "_rels/.rels", "word/document.xml"};

    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString target = QDir::toNativeSeparators(path);
    int code = 0;
    // ZIP_TRUNCATE ignores the content of an existing file, so old entries do not mix with the new
    // ones.
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw DocxTemplateError(QStringLiteral("Dosya yazılamadı: %1").arg(target));
    for (size_t i = 0; i < parts.size(); ++i) {
        zip_source_t* src = zip_source_buffer(zip, parts[i].constData(), static_cast<zip_uint64_t>(parts[i].size()), 0);
        // A successful add hands the source over to libzip; it is freed here only when the add
        // failed.
        if (!src || zip_file_add(zip, names[i], src, ZIP_FL_ENC_UTF_8) < 0) {
            if (src) zip_source_free(src);
            const QString reason = zipErrorText(zip_get_error(zip));
            zip_discard(zip);
            throw DocxTemplateError(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(target, reason));
        }
    }
    // The buffers live until here: zip_close reads them.
    if (zip_close(zip) != 0) {
        const QString reason = zipErrorText(zip_get_error(zip));
        zip_discard(zip);
        throw DocxTemplateError(QStringLiteral("Dosya yazılamadı: %1 (%2)").arg(target, reason));
    }
}

}  // namespace nor
