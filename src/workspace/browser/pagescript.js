// The program's only code inside pages. It runs in an isolated script world,
// so the page's own scripts never see it and cannot replace what it calls.
// Forms and documents still expose their named controls as properties
// (<input name="elements"> shadows form.elements), so every read of a form or
// document goes through getters and methods taken from the prototypes here.
//
// One entry point: __quillmarkPage.run(request), where request is a JSON
// object coded in base64. The answer is a JSON text, or null on any failure.
// The program registers it for every new document and then calls run alone.
// It tells the program, through the web channel of this isolated world, when
// the document's forms may have changed, so an unchanged page is not read
// again and again.
(function () {
    'use strict';
    if (globalThis.__quillmarkPage)
        return;

    const FORMAT = 1;
    const CONTROLS = 'input,textarea,select,button,fieldset,object,output';
    const FRAMES = 'iframe,frame';

    const apply = Reflect.apply;
    const getter = (proto, name) => Object.getOwnPropertyDescriptor(proto, name).get;
    const setter = (proto, name) => Object.getOwnPropertyDescriptor(proto, name).set;

    const parseJson = JSON.parse;
    const toJson = JSON.stringify;
    const decodeBase64 = globalThis.atob;
    const Utf8Decoder = TextDecoder;
    const MapType = Map;
    const WeakMapType = WeakMap;
    const WeakRefType = WeakRef;
    const EventType = Event;
    const randomValues = Crypto.prototype.getRandomValues;
    const cryptoObject = globalThis.crypto;
    const later = globalThis.setTimeout.bind(globalThis);

    const querySelectorAll = Document.prototype.querySelectorAll;
    const docUrl = getter(Document.prototype, 'URL');
    const docActive = getter(Document.prototype, 'activeElement');
    const getAttribute = Element.prototype.getAttribute;
    const elementId = getter(Element.prototype, 'id');
    const nodeName = getter(Node.prototype, 'nodeName');
    const ownerDocument = getter(Node.prototype, 'ownerDocument');
    const isConnected = getter(Node.prototype, 'isConnected');
    const nodeListLength = getter(NodeList.prototype, 'length');
    const nodeListItem = NodeList.prototype.item;
    const collectionLength = getter(HTMLCollection.prototype, 'length');
    const collectionItem = HTMLCollection.prototype.item;
    const formElements = getter(HTMLFormElement.prototype, 'elements');
    const iframeDocument = getter(HTMLIFrameElement.prototype, 'contentDocument');
    const frameDocument = getter(HTMLFrameElement.prototype, 'contentDocument');
    const inputValue = setter(HTMLInputElement.prototype, 'value');
    const textAreaValue = setter(HTMLTextAreaElement.prototype, 'value');
    const inputType = getter(HTMLInputElement.prototype, 'type');
    const selectValue = setter(HTMLSelectElement.prototype, 'value');
    const selectCurrent = getter(HTMLSelectElement.prototype, 'value');
    const optionSelected = getter(HTMLOptionElement.prototype, 'selected');
    const optionDefault = getter(HTMLOptionElement.prototype, 'defaultSelected');
    const inputChecked = getter(HTMLInputElement.prototype, 'checked');
    const setInputChecked = setter(HTMLInputElement.prototype, 'checked');
    const inputDefaultChecked = getter(HTMLInputElement.prototype, 'defaultChecked');
    const inputCurrent = getter(HTMLInputElement.prototype, 'value');
    const selectOptions = getter(HTMLSelectElement.prototype, 'options');
    const optionValue = getter(HTMLOptionElement.prototype, 'value');
    const optionText = getter(HTMLOptionElement.prototype, 'text');
    const labelControl = getter(HTMLLabelElement.prototype, 'control');
    const textContent = getter(Node.prototype, 'textContent');
    const parentElement = getter(Node.prototype, 'parentElement');
    const previousSibling = getter(Node.prototype, 'previousSibling');
    const nodeType = getter(Node.prototype, 'nodeType');
    const closest = Element.prototype.closest;
    const hasAttribute = Element.prototype.hasAttribute;
    const boundingRect = Element.prototype.getBoundingClientRect;
    const computedStyle = globalThis.getComputedStyle;
    const styleOf = getter(HTMLElement.prototype, 'style');
    const setStyle = CSSStyleDeclaration.prototype.setProperty;
    const dispatchEvent = EventTarget.prototype.dispatchEvent;
    const focus = HTMLElement.prototype.focus;

    // Refs are unique for this page load: a random prefix per isolated world
    // (which lives exactly as long as the document) and a counter.
    const refs = new WeakMapType();
    const byRef = new MapType();
    let nextRef = 1;
    const token = (() => {
        const bytes = new Uint8Array(4);
        apply(randomValues, cryptoObject, [bytes]);
        let text = '';
        for (let i = 0; i < bytes.length; ++i)
            text += (bytes[i] + 256).toString(16).slice(1);
        return text;
    })();

    // A page that keeps making new controls would fill byRef with refs of
    // elements long gone: those are dropped whenever it has doubled.
    let forgetAt = 4096;
    function forgetRemoved() {
        for (const [ref, weak] of byRef)
            if (weak.deref() === undefined)
                byRef.delete(ref);
        forgetAt = Math.max(4096, 2 * byRef.size);
    }

    function refOf(element) {
        let ref = refs.get(element);
        if (ref === undefined) {
            ref = token + ':' + nextRef++;
            refs.set(element, ref);
            byRef.set(ref, new WeakRefType(element));
            if (byRef.size > forgetAt)
                forgetRemoved();
        }
        return ref;
    }

    function attribute(element, name) {
        const value = apply(getAttribute, element, [name]);
        return value === null ? '' : value;
    }

    function listOf(root, selector) {
        const nodes = apply(querySelectorAll, root, [selector]);
        const result = [];
        const count = apply(nodeListLength, nodes, []);
        for (let i = 0; i < count; ++i)
            result.push(apply(nodeListItem, nodes, [i]));
        return result;
    }

    function collectionToList(collection) {
        const result = [];
        const count = apply(collectionLength, collection, []);
        for (let i = 0; i < count; ++i)
            result.push(apply(collectionItem, collection, [i]));
        return result;
    }

    function text(value) {
        return typeof value === 'string' ? value : '';
    }

    // The document inside a frame element, or null when the browser refuses it.
    function contentOf(frameElement) {
        try {
            // By name, not by class: a frame's element inside another frame's
            // document belongs to that document's own copy of the classes.
            const read = apply(nodeName, frameElement, []) === 'IFRAME' ? iframeDocument : frameDocument;
            return apply(read, frameElement, []) || null;
        } catch (e) {
            return null;
        }
    }

    // Controls a value can go into: inputs that take text, text areas, selects.
    const NOT_DESCRIBED = new Set(['hidden', 'submit', 'button', 'reset', 'image', 'file', 'checkbox', 'radio',
                                   'password', 'range', 'color']);
    const TEXT_LIMIT = 200;
    const LABEL_LIMIT = 80;
    const OPTION_LIMIT = 500;

    function squeeze(value) {
        return text(value).replace(/\s+/g, ' ').trim().slice(0, TEXT_LIMIT);
    }

    function textOf(node) {
        return squeeze(apply(textContent, node, []));
    }

    // The text just before the control: earlier siblings up to the enclosing
    // cell or block, else the previous cell of the same table row.
    function textBefore(control) {
        let node = control;
        for (let depth = 0; depth < 3 && node; ++depth) {
            for (let sibling = apply(previousSibling, node, []); sibling;
                 sibling = apply(previousSibling, sibling, [])) {
                const kind = apply(nodeType, sibling, []);
                if (kind === 1 && /^(INPUT|TEXTAREA|SELECT|BUTTON)$/.test(apply(nodeName, sibling, [])))
                    return '';
                if (kind === 1 || kind === 3) {
                    // A long text before it is a paragraph or a table, not its label.
                    const found = textOf(sibling);
                    if (found.length > LABEL_LIMIT)
                        return '';
                    if (found !== '')
                        return found;
                }
            }
            const up = apply(parentElement, node, []);
            if (!up)
                return '';
            if (/^(TD|TH|LI|FORM|FIELDSET|BODY|TABLE)$/.test(apply(nodeName, up, []))) {
                if (apply(nodeName, up, []) === 'TD' || apply(nodeName, up, []) === 'TH') {
                    for (let cell = apply(previousSibling, up, []); cell; cell = apply(previousSibling, cell, [])) {
                        if (apply(nodeType, cell, []) !== 1)
                            continue;
                        return textOf(cell);
                    }
                }
                return '';
            }
            node = up;
        }
        return '';
    }

    // Each control's labels in document order. Asking every control for its
    // labels walks the whole document each time; one pass over the labels
    // keeps a read of a large page linear.
    function labelsByControl(doc) {
        const labelled = new MapType();
        for (const label of listOf(doc, 'label')) {
            const target = apply(labelControl, label, []);
            if (!target)
                continue;
            const list = labelled.get(target);
            if (list)
                list.push(label);
            else
                labelled.set(target, [label]);
        }
        return labelled;
    }

    function labelText(control, labelled) {
        const labels = labelled.get(control) || [];
        const joined = squeeze(labels.map(textOf).join(' '));
        return joined !== '' ? joined : textBefore(control);
    }

    function isShown(control) {
        const rect = apply(boundingRect, control, []);
        if (rect.width <= 0 || rect.height <= 0 || rect.right <= 0 || rect.bottom <= 0)
            return false;
        const style = computedStyle(control);
        return style.visibility !== 'hidden' && style.opacity !== '0';
    }

    // [label, placeholder, autocomplete, aria-label, title, maxlength, required,
    // visible, editable, options] of a control a value can go into, or null;
    // for selects, check boxes and radio buttons also the value (x), the
    // checked state (k) and whether either differs from the page's default (d).
    function describe(control, tag, type, labelled) {
        const choice = tag === 'INPUT' && (type === 'checkbox' || type === 'radio');
        if (tag === 'INPUT' ? NOT_DESCRIBED.has(type) && !choice : tag !== 'TEXTAREA' && tag !== 'SELECT')
            return null;
        const limit = Number.parseInt(attribute(control, 'maxlength'), 10);
        const options = [];
        let changed = false;
        if (tag === 'SELECT') {
            const list = collectionToList(apply(selectOptions, control, []));
            for (let i = 0; i < list.length && i < OPTION_LIMIT; ++i)
                options.push([text(apply(optionValue, list[i], [])), squeeze(apply(optionText, list[i], []))]);
            for (const option of list)
                changed = changed || apply(optionSelected, option, []) !== apply(optionDefault, option, []);
        }
        const extra = {};
        if (choice) {
            extra.x = text(apply(inputCurrent, control, []));
            extra.k = apply(inputChecked, control, []);
            extra.d = extra.k !== apply(inputDefaultChecked, control, []);
        } else if (tag === 'SELECT') {
            extra.x = text(apply(selectCurrent, control, []));
            extra.k = false;
            extra.d = changed;
        }
        return Object.assign(extra, {
            l: labelText(control, labelled), p: squeeze(attribute(control, 'placeholder')),
            a: squeeze(attribute(control, 'autocomplete')), r: squeeze(attribute(control, 'aria-label')),
            t: squeeze(attribute(control, 'title')), m: limit >= 0 ? limit : -1,
            q: apply(hasAttribute, control, ['required']), v: isShown(control),
            e: !apply(hasAttribute, control, ['disabled']) && !apply(hasAttribute, control, ['readonly'])
                && apply(closest, control, ['fieldset[disabled]']) === null,
            o: options
        });
    }

    function readDocument(doc, path, frameName, parent, documents) {
        const index = documents.length;
        const entry = {
            path: path, frameName: frameName, url: '', readable: false, parent: parent, frames: [],
            forms: [], elements: [], focused: -1, activeTag: '', activeName: '', activeFrame: -1
        };
        documents.push(entry);
        if (!doc)
            return index;
        try {
            entry.url = text(apply(docUrl, doc, []));
            const controls = listOf(doc, CONTROLS);
            const forms = listOf(doc, 'form');
            const position = new MapType();
            for (let i = 0; i < controls.length; ++i)
                position.set(controls[i], i);
            const membership = new MapType();
            forms.forEach((form, formIndex) => {
                const members = collectionToList(apply(formElements, form, []));
                const indices = [];
                members.forEach((member, memberPosition) => {
                    let at = position.get(member);
                    if (at === undefined) {
                        // A control the selector does not know (a form-associated custom element).
                        at = controls.length;
                        controls.push(member);
                        position.set(member, at);
                    }
                    membership.set(at, [formIndex, memberPosition]);
                    indices.push(at);
                });
                entry.forms.push({
                    name: attribute(form, 'name'), id: text(apply(elementId, form, [])),
                    length: members.length, elements: indices
                });
            });
            const labelled = labelsByControl(doc);
            entry.elements = controls.map((control, at) => {
                const owner = membership.get(at);
                const tag = text(apply(nodeName, control, []));
                let type = '';
                try {
                    type = tag === 'INPUT' ? text(apply(inputType, control, [])) : text(control.type);
                } catch (e) {
                    type = '';
                }
                // [ref, name, id, tag, type, form, formPosition, description?]
                const item = [refOf(control), attribute(control, 'name'), text(apply(elementId, control, [])), tag,
                              type, owner ? owner[0] : -1, owner ? owner[1] : -1];
                let details = null;
                try {
                    details = describe(control, tag, type, labelled);
                } catch (e) {
                    details = null;
                }
                if (details)
                    item.push(details);
                return item;
            });

            const frameElements = listOf(doc, FRAMES);
            const active = apply(docActive, doc, []);
            if (active) {
                entry.activeTag = text(apply(nodeName, active, []));
                entry.activeName = attribute(active, 'name');
                const focused = position.get(active);
                entry.focused = focused === undefined ? -1 : focused;
                entry.activeFrame = frameElements.indexOf(active);
            }
            entry.readable = true;
            frameElements.forEach((frameElement, framePosition) => {
                const childPath = path === '' ? String(framePosition) : path + '/' + framePosition;
                const child = readDocument(contentOf(frameElement), childPath, attribute(frameElement, 'name'),
                                           index, documents);
                entry.frames.push(child);
            });
        } catch (e) {
            // Whatever was read before the failure is dropped: an unreadable document.
            documents.length = index + 1;
            documents[index] = {
                path: path, frameName: frameName, url: '', readable: false, parent: parent, frames: [],
                forms: [], elements: [], focused: -1, activeTag: '', activeName: '', activeFrame: -1
            };
        }
        return index;
    }

    function snapshot() {
        const documents = [];
        readDocument(document, '', '', -1, documents);
        return {format: FORMAT, url: text(apply(docUrl, document, [])), documents: documents};
    }

    function documentAt(path) {
        let doc = document;
        if (path === '')
            return doc;
        const steps = path.split('/');
        for (let i = 0; i < steps.length && doc; ++i) {
            const frameElement = listOf(doc, FRAMES)[Number(steps[i])];
            doc = frameElement ? contentOf(frameElement) : null;
        }
        return doc;
    }

    // The live element behind a ref, when it still stands in the given document.
    function elementAt(path, ref) {
        const doc = documentAt(text(path));
        const weak = byRef.get(text(ref));
        const element = weak ? weak.deref() : undefined;
        if (!doc || !element || apply(ownerDocument, element, []) !== doc || !apply(isConnected, element, []))
            return null;
        return element;
    }

    function fire(element, name) {
        apply(dispatchEvent, element, [new EventType(name, {bubbles: true})]);
    }

    // A select set to a value none of its options has would lose its choice.
    function hasOption(select, value) {
        for (const option of collectionToList(apply(selectOptions, select, [])))
            if (text(apply(optionValue, option, [])) === value)
                return true;
        return false;
    }

    function write(request) {
        const element = elementAt(request.path, request.ref);
        if (!element)
            return {ok: false};
        const tag = apply(nodeName, element, []);
        const type = tag === 'INPUT' ? apply(inputType, element, []) : '';
        if (type === 'checkbox' || type === 'radio')
            apply(setInputChecked, element, [text(request.value) === '1']);
        else if (tag === 'INPUT')
            apply(inputValue, element, [text(request.value)]);
        else if (tag === 'TEXTAREA')
            apply(textAreaValue, element, [text(request.value)]);
        else if (tag === 'SELECT' && hasOption(element, text(request.value)))
            apply(selectValue, element, [text(request.value)]);
        else
            return {ok: false};
        fire(element, 'input');
        fire(element, 'change');
        if (request.mark === true) {
            // A guessed value stands out until the user has checked it.
            const style = apply(styleOf, element, []);
            apply(setStyle, style, ['outline', '2px solid #e8a317', 'important']);
            apply(setStyle, style, ['outline-offset', '1px', 'important']);
        }
        if (text(request.focusRef) !== '')
            moveFocus(request.path, request.focusRef);
        return {ok: true};
    }

    function moveFocus(path, ref) {
        const element = elementAt(path, ref);
        if (!element)
            return false;
        apply(focus, element, []);
        return true;
    }

    // The change notice: one per read of the page, sent when an element that
    // is or holds a form, control or frame comes or goes, when one of their
    // names changes, or when the user changes a control. Text and style
    // changes send nothing.
    const WATCHED = 'form,' + CONTROLS + ',' + FRAMES;
    const watch = (() => {
        const matches = Element.prototype.matches;
        const querySelector = Element.prototype.querySelector;
        const ElementType = Element;
        let notifier = null;
        let pending = true; // a change not read yet (at first: nothing read yet)

        function watched(node) {
            if (!(node instanceof ElementType))
                return false;
            return apply(matches, node, [WATCHED]) || apply(querySelector, node, [WATCHED]) !== null;
        }

        function touchesForms(records) {
            for (const record of records) {
                if (record.type === 'attributes') {
                    if (watched(record.target))
                        return true;
                    continue;
                }
                for (const node of record.addedNodes)
                    if (watched(node))
                        return true;
                for (const node of record.removedNodes)
                    if (watched(node))
                        return true;
            }
            return false;
        }

        function notify() {
            pending = true;
            if (notifier)
                notifier.changed();
        }

        try {
            new MutationObserver(records => {
                if (!pending && touchesForms(records))
                    notify();
            }).observe(document, {
                childList: true, subtree: true, attributes: true,
                attributeFilter: ['name', 'id', 'type', 'form']
            });
            // A choice made by hand in a select, check box or radio button is
            // part of what a learned macro keeps, so the page is read again.
            document.addEventListener('change', () => {
                if (!pending)
                    notify();
            }, true);
            // The channel's transport may reach this world only after the
            // document was made: until it does, the program reads the page on
            // every check, so it is looked for again a few times.
            let tries = 0;
            const connect = () => {
                if (typeof QWebChannel !== 'function' || !globalThis.qt || !qt.webChannelTransport) {
                    if (++tries < 50)
                        later(connect, tries === 1 ? 0 : 100);
                    return;
                }
                new QWebChannel(qt.webChannelTransport, channel => {
                    notifier = channel.objects.quillmarkPageWatch || null;
                    if (notifier)
                        notifier.attached();
                });
            };
            connect();
        } catch (e) {
            notifier = null; // without a watch the program reads the page on every check
        }

        return {
            // The page is being read: later changes need a new notice.
            read() {
                pending = false;
            }
        };
    })();

    function decode(coded) {
        const binary = decodeBase64(coded);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return parseJson(new Utf8Decoder('utf-8', {fatal: true}).decode(bytes));
    }

    function run(coded) {
        try {
            const request = decode(coded);
            if (!request || typeof request !== 'object')
                return null;
            switch (request.op) {
            case 'snapshot':
                watch.read();
                return toJson(snapshot());
            case 'write':
                return toJson(write(request));
            case 'focus':
                return toJson({ok: moveFocus(request.path, request.ref)});
            default:
                return null;
            }
        } catch (e) {
            return null;
        }
    }

    Object.defineProperty(globalThis, '__quillmarkPage', {value: Object.freeze({run: run})});
})();
