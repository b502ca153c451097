#pragma once
// JSON written value by value in the layout of QJsonDocument::toJson(Indented):
// four spaces per level, "key": value, keys of an object in ascending order
// (the order QJsonObject keeps), numbers and strings formatted as Qt formats
// them. A large document is handed to the sink in chunks instead of being
// held whole as a tree and then as text.
#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <functional>
#include <vector>

namespace kv {

class JsonStreamWriter
{
public:
    using Sink = std::function<void(const QByteArray &chunk)>;
    explicit JsonStreamWriter(Sink sink, qsizetype chunkSize = 64 * 1024);
    JsonStreamWriter(const JsonStreamWriter &) = delete;
    JsonStreamWriter &operator=(const JsonStreamWriter &) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // Inside an object: the name of the next value. Names must come in
    // ascending order, as QJsonObject would sort them.
    void key(QLatin1StringView name);

    void value(const QString &text);
    void value(int number) { value(qint64(number)); }
    void value(qint64 number);
    void value(double number); // not finite: null, as Qt writes it
    void value(bool flag);
    // A key with its value, the usual pair inside an object.
    template<class T> void field(QLatin1StringView name, const T &v)
    {
        key(name);
        value(v);
    }

    // Ends the document with a line break, as toJson does, and hands over
    // what is left.
    void finish();

    // What toJson(Indented) writes for a string or a double, for the cases
    // the writer does not format itself.
    static QByteArray qtString(const QString &text);

private:
    void beforeValue();
    void open(char bracket);
    void close(char bracket);
    char *grow(qsizetype n);
    void indent(qsizetype level);
    void flushIfFull();

    Sink m_sink;
    qsizetype m_chunkSize;
    QByteArray m_buffer;
    std::vector<int> m_counts; // values written so far per open container
    bool m_afterKey = false;
};

} // namespace kv
