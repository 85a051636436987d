#pragma once

#include "common/export_writer.h"
#include "print/report_document.h"
#include "reports/report_period.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

class Database;

// An appointment a visit booked for the next visit.
struct ScheduledAppointment {
    QString servNo;
    QString servDate;
    QString custName;
    QString appDate;
    QString appTime;
    QString appFor;
    QString makerNo;
    QString makerName;
};

// The start date's caption: clinics working in categories "0" to "2" of the
// working settings read the schedule by examination date.
QString AppointmentFromCaption(Database& db);

enum class AppointmentOrder : quint8 { Voucher, AnimalName };

// The statements, written exactly as the appointment-date index
// `ix_service_app_date_key` is, so that it serves their period.
QString PeriodAppointmentsStatement(AppointmentOrder order);
QString DoctorAppointmentsStatement();

// Every ticket whose appointment date lies in the period, visits and sales alike.
QList<ScheduledAppointment> PeriodAppointments(Database& db, const ReportPeriod& period,
                                               AppointmentOrder order, QString* error = nullptr);
// The appointments of one doctor (by name) in the period.
QList<ScheduledAppointment> DoctorAppointments(Database& db, const ReportPeriod& period,
                                               const QString& makerName, QString* error = nullptr);
// Each doctor's name once, in the order it first appears; no empty name.
QStringList AppointmentDoctors(const QList<ScheduledAppointment>& appointments);

// The printed schedule: every doctor's appointments when `doctor` is empty,
// else the one doctor's with each visit's treatment date and voucher.
ReportDocument AppointmentDocument(const QList<ScheduledAppointment>& appointments,
                                   const QString& doctor = {});

// The closing lines of the phone list: who made the program and how to reach them.
struct MakerContact {
    QString webAddress;
    QString contact;
};

// Writes the schedule as the plain text list a phone or PDA loads.
ExportResult ExportAppointments(const QString& path,
                                const QList<ScheduledAppointment>& appointments,
                                const MakerContact& maker);

} // namespace velmora
