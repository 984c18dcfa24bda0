/*
 * Implements the private scheduler's helpers and the capturing printer. Every client program goes
 * through run(), which points CUPS_SERVER at the private socket and turns a timeout, a nonzero
 * exit or a bad lpstat answer into a message; an empty string means success. CaptureServer listens
 * on loopback and buffers each socket's bytes in open_ until the sender shuts its side, then moves
 * the whole buffer to jobs_ as one job.
 */
#include "private_cups.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <algorithm>

#include <cups/cups.h>

namespace testing_support {
namespace {

// The CUPS programs live in sbin, which a non-login shell may not have on PATH.
QString executable(const QString& name) {
    QString found = QStandardPaths::findExecutable(name);
    if (found.isEmpty()) {
        found = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/sbin"});
    }
    // With no match anywhere, the bare name is left for QProcess to resolve.
    return found.isEmpty() ? name : found;
}

}  // namespace

constexpr const char* kSocket = QUILLMERE_SERVICES_DIR "/scheduler/cups.sock";

QString PrivateCups::unavailableReason() {
    const QString server = qEnvironmentVariable("CUPS_SERVER");
    if (server.isEmpty()) {
        return "[root] the private scheduler needs root to start; this test did not run";
    }
    // The socket must also exist on disk, so a matching CUPS_SERVER whose scheduler never created
    // its socket is refused too.
    if (server != kSocket || !QFileInfo(server).exists()) {
        return "CUPS_SERVER is " + server + ", not the private scheduler's socket " + kSocket +
               ": this test prints on no other scheduler";
    }
    return {};
}

QString PrivateCups::stop() {
    return run(QUILLMERE_SERVICES_SCRIPT, {"stop", "scheduler", QUILLMERE_SERVICES_DIR});
}

QString PrivateCups::start() {
    return run(QUILLMERE_SERVICES_SCRIPT, {"resume", "scheduler", QUILLMERE_SERVICES_DIR});
}

QString PrivateCups::addDefaultRawQueue(const QString& name, const QString& deviceUri) {
    // -E enables the queue and accepts jobs, and the raw model passes them to the device
    // unfiltered; the default is set only once the queue exists.
    QString failure = run("lpadmin", {"-p", name, "-E", "-v", deviceUri, "-m", "raw"});
    if (failure.isEmpty()) {
        failure = run("lpadmin", {"-d", name});
    }
    return failure;
}

QString PrivateCups::errorLog() const {
    QFile log(QUILLMERE_SERVICES_DIR "/scheduler/log/error_log");
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

int PrivateCups::lastJobId() const {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    // A failed query returns -1, so last starts at -1; zero jobs leaves 0; otherwise the ids raise
    // it.
    int last = std::min(count, 0);
    // Clamping to zero keeps the range empty when the query failed.
    std::for_each(jobs, jobs + std::max(count, 0),
                  [&](const cups_job_t& job) { last = std::max(last, job.id); });
    cupsFreeJobs(count, jobs);
    return last;
}

QString PrivateCups::run(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Overrides whatever scheduler this process inherited.
    environment.insert("CUPS_SERVER", kSocket);
    process.setProcessEnvironment(environment);
    process.start(executable(program), arguments);
    if (!process.waitForFinished(20000)) {
        return program + " did not finish";
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    // For lpstat a zero exit is not enough: the scheduler must report that it is running.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 ||
        (program == "lpstat" && !output.contains("is running"))) {
        return program + " failed: " + QString::fromUtf8(process.readAllStandardError()) + output;
    }
    return {};
}

CaptureServer::CaptureServer() {
    // Port 0 lets the system choose a free port, which port() reports.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            open_.insert(socket, {});
            connect(socket, &QTcpSocket::readyRead, this,
                    [this, socket] { open_[socket].append(socket->readAll()); });
            // The backend shuts its side when the job is sent; closing ours lets
            // it finish.
            connect(socket, &QTcpSocket::readChannelFinished, this, [this, socket] {
                // Bytes not yet delivered through readyRead are appended before the job is stored.
                jobs_.append(open_.take(socket) + socket->readAll());
                socket->disconnectFromHost();
                socket->deleteLater();
            });
        }
    });
}

}  // namespace testing_support
