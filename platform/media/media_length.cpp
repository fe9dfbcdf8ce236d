#include "platform/media/media_length.h"

#include <gst/gst.h>

#include "platform/media/header_length.h"

#include <mutex>

namespace platform {

namespace {

void init_gstreamer() {
  static std::once_flag once;
  std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

// The parser has read far enough to know the length once a first buffer
// of any stream reaches its sink; that sink says so on the bus.
void on_prerolled(GstElement* sink, GstBuffer*, GstPad*, gpointer) {
  gst_element_post_message(sink, gst_message_new_application(GST_OBJECT(sink), gst_structure_new_empty("prerolled")));
}

// Each stream the parser finds ends in a fake sink that does not hold up
// the pipeline's state change, so a stream whose data comes late (or is
// never needed) cannot stall the others.
void on_pad_added(GstElement*, GstPad* pad, gpointer pipeline) {
  GstElement* sink = gst_element_factory_make("fakesink", nullptr);
  if (!sink) return;
  g_object_set(sink, "sync", FALSE, "async", FALSE, "signal-handoffs", TRUE, nullptr);
  g_signal_connect(sink, "preroll-handoff", G_CALLBACK(on_prerolled), nullptr);
  gst_bin_add(GST_BIN(pipeline), sink);
  GstPad* sink_pad = gst_element_get_static_pad(sink, "sink");
  gst_pad_link(pad, sink_pad);
  gst_object_unref(sink_pad);
  gst_element_sync_state_with_parent(sink);
}

}  // namespace

std::optional<double> media_length(const std::string& path, int timeout_ms) {
  // The file's own header where it says plainly; GStreamer for the rest.
  if (auto seconds = header_length(path)) return seconds;
  init_gstreamer();
  GstElement* pipeline = gst_pipeline_new(nullptr);
  GstElement* source = gst_element_factory_make("filesrc", nullptr);
  GstElement* parser = gst_element_factory_make("parsebin", nullptr);
  if (!pipeline || !source || !parser) {
    if (source) gst_object_unref(gst_object_ref_sink(source));
    if (parser) gst_object_unref(gst_object_ref_sink(parser));
    if (pipeline) gst_object_unref(pipeline);
    return std::nullopt;
  }
  g_object_set(source, "location", path.c_str(), nullptr);
  gst_bin_add_many(GST_BIN(pipeline), source, parser, nullptr);
  gst_element_link(source, parser);
  g_signal_connect(parser, "pad-added", G_CALLBACK(on_pad_added), pipeline);

  std::optional<double> result;
  if (gst_element_set_state(pipeline, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE) {
    GstBus* bus = gst_element_get_bus(pipeline);
    const GstClockTime deadline = gst_util_get_timestamp() + GstClockTime(timeout_ms) * GST_MSECOND;
    bool done = false;
    while (!done) {
      const GstClockTime now = gst_util_get_timestamp();
      if (now >= deadline) break;
      GstMessage* m = gst_bus_timed_pop_filtered(
          bus, deadline - now,
          GstMessageType(GST_MESSAGE_APPLICATION | GST_MESSAGE_ERROR | GST_MESSAGE_EOS));
      if (!m) break;
      if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_APPLICATION) {
        gint64 ns = 0;
        if (gst_element_query_duration(pipeline, GST_FORMAT_TIME, &ns) && ns >= 0)
          result = double(ns) / double(GST_SECOND);
      }
      done = true;
      gst_message_unref(m);
    }
    gst_object_unref(bus);
  }
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(pipeline);
  return result;
}

}  // namespace platform
