// The help and feedback page of the app. The host hands the page its parameters as one JSON
// text through qorSetParams(text) (or window.qorParams before load) and receives the page's
// messages through its bridge; "CLOSE" asks it to close the page.
(function () {
  "use strict";

  var params = {};

  function sendToHost(text) {
    if (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.qor) {
      window.webkit.messageHandlers.qor.postMessage(text);
    } else if (window.QorHost && window.QorHost.postMessage) {
      window.QorHost.postMessage(text);
    }
  }

  function byId(id) {
    return document.getElementById(id);
  }

  function showTab(name) {
    var tabs = document.querySelectorAll("[data-tab]");
    for (var i = 0; i < tabs.length; i++) {
      var tab = tabs[i];
      var on = tab.getAttribute("data-tab") === name;
      tab.classList.toggle("on", on);
      byId(tab.getAttribute("data-tab")).hidden = !on;
    }
  }

  // The record's fields that identify the player; the ticket goes in the body only.
  function playerFields() {
    var body = new URLSearchParams();
    body.set("pid", String(params.pid || ""));
    body.set("ticket", String(params.ticket || ""));
    body.set("packageName", String(params.packageName || ""));
    return body;
  }

  function post(address, body, done) {
    var request = new XMLHttpRequest();
    request.open("POST", address);
    request.setRequestHeader("Content-Type", "application/x-www-form-urlencoded");
    request.onload = function () {
      var reply = null;
      try {
        reply = JSON.parse(request.responseText);
      } catch (e) {
        reply = null;
      }
      done(request.status === 200 ? reply : null);
    };
    request.onerror = function () {
      done(null);
    };
    request.send(body.toString());
  }

  function note(text) {
    byId("feedbackNote").textContent = text;
  }

  function submitFeedback(event) {
    event.preventDefault();
    var content = byId("feedbackContent").value.trim();
    if (!params.canCommit) {
      note("请先登录后再提交反馈。");
      return;
    }
    if (!content || !params.url) {
      note("请填写您要反馈的问题。");
      return;
    }
    var body = playerFields();
    body.set("content", content);
    body.set("contact", byId("feedbackContact").value.trim());
    post(params.url, body, function (reply) {
      if (reply === null) {
        note("提交失败，请稍后重试。");
        return;
      }
      byId("feedbackContent").value = "";
      note("提交成功，感谢您的反馈！");
      loadFeedbackList();
    });
  }

  function showFeedbackList(reply) {
    var list = byId("feedbackList");
    list.textContent = "";
    var items = (reply && (reply.data || reply.list)) || [];
    if (!items.length) {
      var empty = document.createElement("li");
      empty.textContent = "暂无反馈记录";
      list.appendChild(empty);
      return;
    }
    for (var i = 0; i < items.length; i++) {
      var row = document.createElement("li");
      var asked = document.createElement("p");
      asked.textContent = "问：" + (items[i].content || "");
      row.appendChild(asked);
      var answered = document.createElement("p");
      answered.className = "answer";
      answered.textContent = "答：" + (items[i].reply || "客服正在处理，请耐心等待");
      row.appendChild(answered);
      list.appendChild(row);
    }
  }

  function loadFeedbackList() {
    if (!params.feedbackList || !params.canCommit) {
      showFeedbackList(null);
      return;
    }
    post(params.feedbackList, playerFields(), showFeedbackList);
  }

  function apply(text) {
    try {
      params = typeof text === "string" ? JSON.parse(text) : text || {};
    } catch (e) {
      params = {};
    }
    if (params.isShowNewBie === false && byId("newbieHelp")) {
      byId("newbieHelp").hidden = true;
    }
    if (byId("vipAward")) {
      byId("vipAward").hidden = !params.vipaward;
    }
    byId("feedbackSubmit").disabled = !params.canCommit;
    if (!params.canCommit) {
      note("请先登录后再提交反馈。");
    }
    var first = { 1: "help", 2: "agreement", 3: "feedback" }[params.firstShow] || "help";
    showTab(first);
    loadFeedbackList();
  }

  window.qorSetParams = apply;

  document.addEventListener("DOMContentLoaded", function () {
    var tabs = document.querySelectorAll("[data-tab]");
    for (var i = 0; i < tabs.length; i++) {
      tabs[i].addEventListener("click", function (event) {
        showTab(event.currentTarget.getAttribute("data-tab"));
      });
    }
    byId("close").addEventListener("click", function () {
      sendToHost("CLOSE");
    });
    byId("feedbackForm").addEventListener("submit", submitFeedback);
    apply(window.qorParams || {});
  });
})();
