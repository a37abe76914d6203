#pragma once

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// Takes every message Qt lets through while it lives, with every category of the program switched
// on down to debug, and puts Qt's own handling and rules back afterwards. One at a time.
class CapturedMessages {
public:
    struct Message {
        QtMsgType type;
        QString category;
        QString text;
    };

    CapturedMessages() {
        current() = this;
        m_previous = qInstallMessageHandler(&CapturedMessages::handle);
        QLoggingCategory::setFilterRules(QStringLiteral("oxbrindle.*=true"));
    }
    ~CapturedMessages() {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(m_previous);
        current() = nullptr;
    }
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    std::vector<Message> messages;

    // The texts of the messages of one category at one level.
    QStringList texts(const char* category, QtMsgType type) const {
        QStringList found;
        for (const Message& message : messages)
            if (message.category == QLatin1String(category) && message.type == type)
                found << message.text;
        return found;
    }
    // Whether any message holds text anywhere.
    bool anyHolds(const QString& text) const {
        for (const Message& message : messages)
            if (message.text.contains(text))
                return true;
        return false;
    }

private:
    static CapturedMessages*& current() {
        static CapturedMessages* instance = nullptr;
        return instance;
    }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (current())
            current()->messages.push_back({type, QString::fromLatin1(context.category), text});
    }

    QtMessageHandler m_previous = nullptr;
};
